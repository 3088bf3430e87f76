#pragma once
// The paths of the current and the next track piece in world coordinates.
// Advances the character along them by distance, answers points, directions
// and headings at a percent of a piece (0 at its path's start, 1 at its
// end), and asks the sequencer for the next piece when a path is finished.
// Corners never bend the path: the corner piece itself turns.
#include <vector>

#include "engine/core/component.h"
#include "engine/math/vec2.h"
#include "engine/math/vec3.h"
#include "game/player/StrafeDirection.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

class PatchesRandomizer;

class CheckPointsMain : public engine::Component {
public:
  static inline CheckPointsMain* instance = nullptr;
  static inline float fPathLength = 0.0f;      // nominal length of the current path
  static inline float fNextPathLength = 0.0f;  // nominal length of the next path

  float CurrentAngle = 90.0f;     // heading at the character's percent, (-180, 180]
  engine::Vec3 CurrentDir;        // path direction there, not normalised
  engine::Vec2 Current_MidPoint;  // (x, z) of the path point there
  std::vector<engine::Vec3> CPPositions;
  std::vector<engine::Vec3> NextCPPositions;
  float WaypointAngle = 0.0f;  // heading at the last sampled percent
  float CurrentPercent = 0.0f;
  engine::SceneObject* goCPsGroup = nullptr;
  engine::SceneObject* goNextCPsGroup = nullptr;
  engine::Transform* tCPsGroup = nullptr;
  engine::Transform* tNextCPsGroup = nullptr;
  PatchesRandomizer* hPatchesRandomizer = nullptr;

  void awake() override;
  void onDestroy() override;

  // Every physics step the character runs: advances `CurrentDistanceOnPath`
  // by `CurrentForwardSpeed`, switching pieces at the end of the path, and
  // returns the new distance.
  float SetNextMidPointandRotation(float CurrentDistanceOnPath, float CurrentForwardSpeed);
  float getCurrentAngle() const { return CurrentAngle; }
  engine::Vec3 getCurrentDirection() const { return CurrentDir; }
  engine::Vec2 getCurrentMidPoint() const { return Current_MidPoint; }
  float getWaypointAngle() const { return WaypointAngle; }

  // World points at a percent of the current / next path; both set
  // WaypointAngle.
  engine::Vec3 getCurrentWSPointBasedOnPercent(float Percent_Val);
  engine::Vec3 getNextWSPointBasedOnPercent(float Percent_Val);

  void setChildGroups();
  void setChildGroups(const std::string& CheckPointName);
  void SetCurrentPatchCPs();
  void SetCurrentPatchCPs(StrafeDirection dir);
  void SetNextPatchCPs();

  // Uniform Catmull-Rom through all of `pts`; t is clamped to [0, 2]: 0 the
  // second point, 1 the last but one, beyond 1 the last section's cubic
  // continued. With fewer than 4 points, the first point (zero for none).
  static engine::Vec3 Interp(const std::vector<engine::Vec3>& pts, float t);
  // Heading of a vector in [0, 360), with the game's 57.3 degrees a radian.
  static float PosAngleofVector(engine::Vec3 InputVector);
  static engine::Vec3 RotateY0Vector(engine::Vec3 inputVector, float angletoRotate);

private:
  engine::Vec3 sample(const std::vector<engine::Vec3>& pts, float percent);
};
