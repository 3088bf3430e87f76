#include "game/track/CheckPointsMain.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "game/track/MapScripts.h"
#include "game/track/PatchesRandomizer.h"
#include "game/track/PathLineDrawer.h"

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kDegreesPerRadian = 57.3f;

// Headings in (-180, 180].
float signedHeading(Vec3 dir) {
  float angle = CheckPointsMain::PosAngleofVector(dir);
  if (angle > 180.0f) angle -= 360.0f;
  return angle;
}

bool namedCheckPoints(const SceneObject* child, const std::string& part) {
  return child->name().find(part) != std::string::npos;
}

const std::string kCheckPoints = "CheckPoints";

// The last direct child of `patch` whose name holds `part`, or `group` as
// it was when none does (or there is no patch).
SceneObject* lastGroupIn(const SceneObject* patch, const std::string& part, SceneObject* group) {
  if (!patch) return group;
  for (SceneObject* child : patch->children())
    if (namedCheckPoints(child, part)) group = child;
  return group;
}

}  // namespace

void CheckPointsMain::awake() {
  instance = this;
  WaypointAngle = 0.0f;
  CurrentPercent = 0.0f;
  hPatchesRandomizer = PatchesRandomizer::instance;
}

void CheckPointsMain::onDestroy() {
  if (instance == this) instance = nullptr;
}

Vec3 CheckPointsMain::Interp(const std::vector<Vec3>& pts, float t) {
  const int n = static_cast<int>(pts.size());
  // Fewer than four points make no section: the path stands still at its
  // first point (nothing at all before a path is loaded).
  if (n < 4) return n > 0 ? pts.front() : Vec3();
  // A percent that is not a number (a zero length before any path is
  // loaded) counts as the start, like any percent below 0.
  t = t > 0.0f ? std::min(t, 2.0f) : 0.0f;
  const float u = t * static_cast<float>(n - 3);
  // u is not negative: truncation is its floor.
  const int i = std::min(static_cast<int>(u), n - 4);
  const float f = u - static_cast<float>(i);
  const Vec3 a = pts[i], b = pts[i + 1], c = pts[i + 2], d = pts[i + 3];
  const float f2 = f * f, f3 = f2 * f;
  return ((-a + 3.0f * b - 3.0f * c + d) * f3 + (2.0f * a - 5.0f * b + 4.0f * c - d) * f2 + (-a + c) * f + 2.0f * b) *
         0.5f;
}

float CheckPointsMain::PosAngleofVector(Vec3 InputVector) {
  float angle = std::atan2(InputVector.z, InputVector.x) * kDegreesPerRadian;
  if (angle < 0.0f) angle += 360.0f;
  return angle;
}

Vec3 CheckPointsMain::RotateY0Vector(Vec3 inputVector, float angletoRotate) {
  const float r = angletoRotate / kDegreesPerRadian;
  return {inputVector.x * std::cos(r) - inputVector.z * std::sin(r), 0.0f,
          inputVector.x * std::sin(r) + inputVector.z * std::cos(r)};
}

float CheckPointsMain::SetNextMidPointandRotation(float d, float s) {
  CurrentPercent = (d + s) / fPathLength;
  if (!hPatchesRandomizer) hPatchesRandomizer = object().getComponent<PatchesRandomizer>();
  if (CurrentPercent >= 1.0f && hPatchesRandomizer) {
    // The piece is finished: move on, and carry the overshoot into the new
    // piece (still measured against the old piece's length this step).
    const float oldLength = fPathLength;
    hPatchesRandomizer->createNewPatch();
    d = std::abs(d + s - oldLength);
    CurrentPercent = (d + s) / fPathLength;
    SetCurrentPatchCPs();
    SetNextPatchCPs();
  }
  const Vec3 mid = Interp(CPPositions, CurrentPercent);
  Current_MidPoint = Vec2{mid.x, mid.z};
  CurrentDir = Interp(CPPositions, CurrentPercent + 0.001f) - Interp(CPPositions, CurrentPercent - 0.001f);
  CurrentAngle = signedHeading(CurrentDir);
  return d + s;
}

Vec3 CheckPointsMain::sample(const std::vector<Vec3>& pts, float percent) {
  const Vec3 dir = Interp(pts, percent + 0.001f) - Interp(pts, percent - 0.001f);
  // The quarter-turn helper turns the direction by nothing here; the
  // heading is that of the path itself.
  WaypointAngle = signedHeading(RotateY0Vector(dir, 0.0f));
  return Interp(pts, percent);
}

Vec3 CheckPointsMain::getCurrentWSPointBasedOnPercent(float Percent_Val) { return sample(CPPositions, Percent_Val); }

Vec3 CheckPointsMain::getNextWSPointBasedOnPercent(float Percent_Val) { return sample(NextCPPositions, Percent_Val); }

void CheckPointsMain::setChildGroups() {
  if (!hPatchesRandomizer) hPatchesRandomizer = object().getComponent<PatchesRandomizer>();
  if (!hPatchesRandomizer) return;
  SceneObject* current = hPatchesRandomizer->getCurrentPatch();
  goCPsGroup = lastGroupIn(current, kCheckPoints, goCPsGroup);

  SceneObject* next = hPatchesRandomizer->getNextPatch();
  if (!next) return;
  const MapScripts* map = current ? current->getComponent<MapScripts>() : nullptr;
  const bool cornerAhead = map && isCorner(map->_MapType);
  // Behind a corner the next piece stays hidden until the turn is made. The
  // hiding goes with each child, so a piece without children stays shown.
  // By index: switching the piece off may move things out from under it.
  for (size_t i = 0; i < next->children().size(); ++i) {
    SceneObject* child = next->children()[i];
    if (namedCheckPoints(child, kCheckPoints)) goNextCPsGroup = child;
    next->setActive(!cornerAhead);
  }
}

void CheckPointsMain::setChildGroups(const std::string& CheckPointName) {
  if (!hPatchesRandomizer) return;
  goCPsGroup = lastGroupIn(hPatchesRandomizer->getCurrentPatch(), CheckPointName, goCPsGroup);
  goNextCPsGroup = lastGroupIn(hPatchesRandomizer->getNextPatch(), kCheckPoints, goNextCPsGroup);
}

void CheckPointsMain::SetCurrentPatchCPs() {
  CurrentAngle = 90.0f;
  // Without a group or its record there is no path to load: the last one stays.
  const PathLineDrawer* path = goCPsGroup ? goCPsGroup->getComponent<PathLineDrawer>() : nullptr;
  if (!path || !hPatchesRandomizer) return;
  tCPsGroup = &goCPsGroup->transform();
  fPathLength = path->fPathLength;
  hPatchesRandomizer->fPatchDistanceStartCurrent = hPatchesRandomizer->fPatchDistanceRandomNext - fPathLength;
  CPPositions = path->Parameterized_CPPositions;
  for (Vec3& p : CPPositions) p.x += hPatchesRandomizer->fPatchDistanceStartCurrent;
}

void CheckPointsMain::SetNextPatchCPs() {
  const PathLineDrawer* path = goNextCPsGroup ? goNextCPsGroup->getComponent<PathLineDrawer>() : nullptr;
  if (!path || !hPatchesRandomizer) return;
  tNextCPsGroup = &goNextCPsGroup->transform();
  fNextPathLength = path->fPathLength;
  NextCPPositions = path->Parameterized_CPPositions;
  const float start = hPatchesRandomizer->fPatchDistanceStartCurrent + fPathLength;
  for (Vec3& p : NextCPPositions) p.x += start;
  hPatchesRandomizer->fPatchDistanceRandomNext += fNextPathLength;
}

void CheckPointsMain::SetCurrentPatchCPs(StrafeDirection dir) {
  CurrentAngle = 90.0f;
  const PathLineDrawer* path = goCPsGroup ? goCPsGroup->getComponent<PathLineDrawer>() : nullptr;
  if (!path || !hPatchesRandomizer) return;
  tCPsGroup = &goCPsGroup->transform();
  const SceneObject* current = hPatchesRandomizer->getCurrentPatch();
  const MapScripts* map = current ? current->getComponent<MapScripts>() : nullptr;
  // A piece without a pivot turns about the world's origin.
  const float cx = map && map->_CenterObj ? map->_CenterObj->transform().position().x : 0.0f;
  const float S = hPatchesRandomizer->fPatchDistanceStartCurrent;
  const float L = fPathLength;
  CPPositions.assign(path->Parameterized_CPPositions.size(), Vec3());
  for (size_t i = 0; i < CPPositions.size(); ++i) {
    const Vec3 q = path->Parameterized_CPPositions[i];
    if (dir == StrafeDirection::straight) continue;
    CPPositions[i] = Vec3(dir == StrafeDirection::left ? S + q.z : S - q.z, q.y, S + q.x - L - cx);
  }
  fPathLength = path->fPathLength;
}
