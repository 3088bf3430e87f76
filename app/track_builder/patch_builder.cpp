#include "patch_builder.h"

#include <algorithm>
#include <cmath>

#include "engine/content/content_error.h"
#include "engine/content/json_reading.h"
#include "game/track/MapType.h"
#include "scenery_scatter.h"

namespace track_builder {

using engine::Vec3;

namespace {

constexpr float kHalf = TrackDescription::kHalfWidth;
constexpr float kJunction = PathFrame::kJunctionHalf;
constexpr float kWallSide = 28.0f;  // side walls stand just off the track
// Roadside props stand between the track's edge (25) and the side wall.
constexpr float kRoadsideOffset = 38.0f;
constexpr float kWallThickness = 1.5f;
// The crossing cart turns round at world z 20 on the left, inside the track,
// and at -67 on the right, past the side wall: that wall opens for it.
constexpr float kCrossingOpening = 12.0f;  // on each side of the cart's x
constexpr float kGroundDepth = 4.0f;
// The ground reaches a little into the next piece, so that a cast straight
// down at the seam cannot slip between the two.
constexpr float kSeamOverlap = 0.25f;
constexpr float kLandTop = -0.3f;  // the land beside the track, a little below it
constexpr float kLandThickness = 10.0f;
constexpr float kChasmTop = -40.0f;
// The fall in a gap: from 16 below the ground down to the chasm's floor.
constexpr float kFallTop = -16.0f;
constexpr float kFallDepth = 20.0f;
// A corner's dead end: past the junction in +x, well within the 80 units
// that the coin rows look ahead for it, and higher than a jump reaches.
constexpr float kDeadEndAfterPivot = 40.0f;
constexpr Vec3 kDeadEndSize{6.0f, 45.0f, 64.0f};
// The turn triggers: the front one opens the turn window 175 units before
// the pivot; leaving the turn trigger, which ends at the pivot, turns the
// piece. Both reach from below the ground to above any jump or flight.
constexpr float kFrontTriggerBefore = 175.0f;
constexpr float kTurnTriggerLength = 120.0f;
constexpr float kTriggerBottom = -5.0f, kTriggerHeight = 125.0f;
// A zone marker: across the track and high enough that a jump does not
// carry the front probe over it.
constexpr float kMarkerBottom = -2.0f, kMarkerHeight = 62.0f;
constexpr float kTunnelHeight = 60.0f;
// Checkpoints: a straight needs few; a bend is followed in eight steps.
constexpr float kStraightStep = 200.0f;
constexpr int kBendSteps = 8;

const char* const kZoneTags[][2] = {{"IdleState", "RunState"},
                                    {"snow", "snowsounddestroy"},
                                    {"dogShow", "dogHide"},
                                    {"dog1Show", "dog1Hide"},
                                    {"particleShow", "particleHide"}};

std::string numbered(const std::string& base, int n) { return base + (n < 10 ? "_0" : "_") + std::to_string(n); }

// To a hundredth, as the template will hold it, so that the bake here and
// a bake of the template's own checkpoints agree.
float hundredth(float v) { return static_cast<float>(std::round(static_cast<double>(v) * 100.0) / 100.0); }

Json group(const std::string& name) {
  Json g = ObjectJson::object(name, Vec3::zero());
  g["children"] = Json::array();
  return g;
}

}  // namespace

PatchBuilder::PatchBuilder(const TrackDescription& track, const PatchDescription& patch)
    : track_(track), patch_(patch), look_(track.look()), frame_(patch) {}

std::string PatchBuilder::templateName(const std::string& environment, int index) {
  return numbered(environment + "_Patch", index);
}

float PatchBuilder::landDepth() const {
  float far = 200.0f;
  for (const SceneryBand& b : look_.scenery) far = std::max(far, b.farthest + 60.0f);
  return std::ceil(far / 10.0f) * 10.0f;
}

// Before a corner's turn the land on an exit's side of the approach reaches
// out over where, after the turn, the track runs on: no farther than the
// piece's end, or it would lie in the next piece's land.
float PatchBuilder::sideDepth(float sign) const {
  const float D = landDepth();
  if (!frame_.corner() || !frame_.exitsTo(sign < 0 ? Exit::Right : Exit::Left)) return D;
  return std::min(D, patch_.length - frame_.pivot() - kJunction);
}

std::vector<Vec3> PatchBuilder::checkpoints() const {
  const float L = patch_.length;
  std::vector<float> xs;
  auto fill = [&xs](float a, float b, int n) {
    if (b - a < 1.0f) return;
    for (int i = 0; i < n; ++i) xs.push_back(a + (b - a) * static_cast<float>(i) / static_cast<float>(n));
  };
  auto steps = [](float a, float b, float step) {
    return std::max(1, static_cast<int>(std::ceil((b - a) / step - 1e-3f)));
  };
  if (patch_.bend) {
    const Bend& b = *patch_.bend;
    // Keep neighbouring checkpoint spacings within a few times of each
    // other, or the spline would wobble where the bend meets the straight.
    const float step = std::min(kStraightStep, 4.0f * (b.to - b.from) / kBendSteps);
    fill(0.0f, b.from, steps(0.0f, b.from, step));
    fill(b.from, b.to, kBendSteps);
    fill(b.to, L, steps(b.to, L, step));
  } else if (frame_.corner()) {
    fill(0.0f, frame_.pivot(), steps(0.0f, frame_.pivot(), kStraightStep));
    fill(frame_.pivot(), L, steps(frame_.pivot(), L, kStraightStep));
  } else {
    fill(0.0f, L, steps(0.0f, L, kStraightStep));
  }
  xs.push_back(L);
  std::vector<Vec3> points;
  for (float x : xs) points.push_back({hundredth(x), 0.0f, hundredth(frame_.centre(x))});
  return points;
}

Json PatchBuilder::build() const {
  const BakedPath baked = PathBaker::bake(checkpoints());
  const float L = patch_.length;
  if (std::abs(baked.length - L) > kLengthTolerance * baked.length)
    throw engine::ContentError(track_.file(), patch_.place + (patch_.bend ? "/bend" : "/length"),
                               "expected a path within 1% of the length " + engine::JsonReading::numberText(L) +
                                   ", but it bakes to " + engine::JsonReading::numberText(baked.length) +
                                   " (make the bend gentler or longer)");
  // The next piece is placed where this one's nominal length ends.
  const float end = std::max(L, baked.length);

  Json root = Json::object();
  ObjectJson::add(root, mapScripts());
  ObjectJson::addChild(root, ObjectJson::object("_Finish", {L, 0.0f, 0.0f}));
  ObjectJson::addChild(root, checkpointGroup(baked));
  if (frame_.corner()) addCorner(root);
  ObjectJson::addChild(root, ground(end));
  ObjectJson::addChild(root, sides(end));
  if (!patch_.zones.empty()) ObjectJson::addChild(root, zones());
  if (!patch_.streams.empty()) ObjectJson::addChild(root, streams());
  if (!promptsLaid().empty()) ObjectJson::addChild(root, prompts());
  if (!patch_.roadside.empty()) ObjectJson::addChild(root, roadside());
  if (!patch_.track.empty()) ObjectJson::addChild(root, track());
  Json props = scenery(end);
  if (!props["children"].empty()) ObjectJson::addChild(root, std::move(props));
  ObjectJson::addChild(root, spawnPoints());
  return root;
}

Json PatchBuilder::mapScripts() const {
  Json m = {
      {"type", "MapScripts"}, {"Index", patch_.index}, {"_MapType", mapTypeName(patch_.kind)}, {"_Finish", "_Finish"}};
  if (frame_.corner()) {
    m["_CenterObj"] = "Pivot";
    m["_CheckTurnCollider"] = "CheckTurn";
  }
  return m;
}

Json PatchBuilder::checkpointGroup(const BakedPath& baked) const {
  Json g = ObjectJson::object("CheckPoints", Vec3::zero());
  Json points = Json::array();
  for (const Vec3& p : baked.points) points.push_back(ObjectJson::exactVector(p));
  ObjectJson::add(g, {{"type", "PathLineDrawer"},
                      {"Parameterized_CPPositions", std::move(points)},
                      {"fPathLength", ObjectJson::exact(baked.length)},
                      {"fPathLengthReality", ObjectJson::exact(baked.length)}});
  const std::vector<Vec3> cps = checkpoints();
  for (size_t i = 0; i < cps.size(); ++i)
    ObjectJson::addChild(g, ObjectJson::object(PathBaker::checkpointName(i + 1), cps[i]));
  return g;
}

void PatchBuilder::addCorner(Json& root) const {
  const float c = frame_.pivot();
  ObjectJson::addChild(root, ObjectJson::object("Pivot", {c, 0.0f, 0.0f}));

  const float y = kTriggerBottom + kTriggerHeight / 2;
  Json front =
      ObjectJson::box("CheckTurnFront", {c - kFrontTriggerBefore, y, 0.0f}, {10.0f, kTriggerHeight, 2 * kHalf});
  ObjectJson::add(front, {{"type", "CheckTurnFrontControler"}});
  ObjectJson::add(front, ObjectJson::collider(true));
  ObjectJson::addChild(root, std::move(front));

  // Off until the front trigger (or the sequencer, for a run's first next
  // piece) switches it on; leaving it turns the piece.
  Json turn = ObjectJson::box("CheckTurn", {c - kTurnTriggerLength / 2, y, 0.0f},
                              {kTurnTriggerLength, kTriggerHeight, 2 * kHalf});
  ObjectJson::add(turn, {{"type", "CheckTurnControler"}, {"_angleChange", ObjectJson::number(kAngleChange)}});
  ObjectJson::add(turn, ObjectJson::collider(true, false));
  ObjectJson::addChild(root, std::move(turn));

  Json dead = ObjectJson::box("DeadEnd", {c + kDeadEndAfterPivot, kDeadEndSize.y / 2, 0.0f}, kDeadEndSize);
  ObjectJson::setLayer(dead, "DeadEnd");
  ObjectJson::add(dead, ObjectJson::renderer("Box", look_.deadEnd));
  ObjectJson::add(dead, ObjectJson::collider());
  ObjectJson::addChild(root, std::move(dead));
}

std::vector<PatchBuilder::Span> PatchBuilder::pieces(float a, float b, bool cutGaps) const {
  std::vector<float> cuts = {a, b};
  if (frame_.corner())
    for (float x : {frame_.pivot() - kJunction, frame_.pivot() + kJunction})
      if (x > a && x < b) cuts.push_back(x);
  std::sort(cuts.begin(), cuts.end());
  std::vector<Span> out;
  for (size_t i = 0; i + 1 < cuts.size(); ++i) {
    std::vector<Span> spans = {{cuts[i], cuts[i + 1]}};
    if (cutGaps)
      for (const Gap& g : patch_.gaps) {
        std::vector<Span> kept;
        for (const Span& s : spans) {
          if (g.at > s.first) kept.push_back({s.first, std::min(s.second, g.at)});
          if (g.at + g.length < s.second) kept.push_back({std::max(s.first, g.at + g.length), s.second});
        }
        spans = kept;
      }
    for (const Span& s : spans)
      if (s.second - s.first > 0.5f) out.push_back(s);
  }
  return out;
}

void PatchBuilder::addPlaced(Json& group, const std::string& name, const Pose& pose, const std::string& mesh,
                             const std::string& material, int& count) const {
  Json o = ObjectJson::box(numbered(name, ++count), pose.position, pose.size, pose.yaw);
  ObjectJson::add(o, ObjectJson::renderer(mesh, material));
  group["children"].push_back(std::move(o));
}

Json PatchBuilder::ground(float end) const {
  Json g = group("Ground");
  int count = 0;
  for (const Span& s : pieces(start(), end + kSeamOverlap, true)) {
    const float lo = frame_.lowest(s.first, s.second) - kHalf, hi = frame_.highest(s.first, s.second) + kHalf;
    const Pose pose{{(s.first + s.second) / 2, -kGroundDepth / 2, (lo + hi) / 2},
                    {s.second - s.first, kGroundDepth, hi - lo}};
    for (const Pose& p : frame_.place(pose)) {
      Json o = ObjectJson::box(numbered("Ground", ++count), p.position, p.size);
      ObjectJson::setLayer(o, "Ground");
      ObjectJson::add(o, ObjectJson::renderer("Box", look_.ground));
      ObjectJson::add(o, ObjectJson::collider());
      g["children"].push_back(std::move(o));
    }
  }
  return g;
}

// One side of a stretch (sign +1 left, -1 right of the path): a wall along
// the track's edge and the land beyond it, from `landFrom` on.
void PatchBuilder::addSides(Json& group, Span s, bool left, bool right, int& count) const {
  const float len = s.second - s.first, mid = (s.first + s.second) / 2;
  const float lo = frame_.lowest(s.first, s.second), hi = frame_.highest(s.first, s.second);
  const float wallY = look_.wallHeight / 2, landY = kLandTop - kLandThickness / 2;
  if (left) {
    addPlaced(group, "Wall", {{mid, wallY, hi + kWallSide}, {len, look_.wallHeight, kWallThickness}}, "Box", look_.wall,
              count);
    const float D = sideDepth(1.0f);
    addPlaced(group, "Land", {{mid, landY, hi + kHalf + D / 2}, {len, kLandThickness, D}}, "Box", look_.terrain, count);
  }
  if (right) {
    for (const Span& w : rightWall(s))
      addPlaced(
          group, "Wall",
          {{(w.first + w.second) / 2, wallY, lo - kWallSide}, {w.second - w.first, look_.wallHeight, kWallThickness}},
          "Box", look_.wall, count);
    const float D = sideDepth(-1.0f);
    addPlaced(group, "Land", {{mid, landY, lo - kHalf - D / 2}, {len, kLandThickness, D}}, "Box", look_.terrain, count);
  }
}

// The sides of a stretch of the exit branch, laid where they stand before
// the turn. The land on the inside of the bend begins only past the square
// that the approach's land covers, before the turn and after it alike.
void PatchBuilder::addSidesOnExit(Json& group, Span s, Exit e, int& count) const {
  const float D = landDepth(), len = s.second - s.first, mid = (s.first + s.second) / 2;
  const float wallY = look_.wallHeight / 2, landY = kLandTop - kLandThickness / 2;
  for (float sign : {1.0f, -1.0f}) {
    addPlaced(group, "Wall",
              frame_.onExit({{mid, wallY, sign * kWallSide}, {len, look_.wallHeight, kWallThickness}}, e), "Box",
              look_.wall, count);
    const bool inside = (e == Exit::Right) == (sign < 0);
    const float from = inside ? std::max(s.first, frame_.pivot() + kJunction + sideDepth(sign)) : s.first;
    if (s.second - from < 0.5f) continue;
    addPlaced(group, "Land",
              frame_.onExit(
                  {{(from + s.second) / 2, landY, sign * (kHalf + D / 2)}, {s.second - from, kLandThickness, D}}, e),
              "Box", look_.terrain, count);
  }
}

Json PatchBuilder::sides(float end) const {
  Json g = group("Sides");
  int count = 0;
  const float D = landDepth();
  if (!frame_.corner()) {
    for (const Span& s : pieces(start(), end, true)) addSides(g, s, true, true, count);
  } else {
    const float c = frame_.pivot();
    const bool exitLeft = frame_.exitsTo(Exit::Left), exitRight = frame_.exitsTo(Exit::Right);
    for (const Span& s : pieces(start(), c - kJunction, true)) {
      // Where the approach meets the junction, a side with no exit runs on
      // along the junction.
      const bool last = s.second >= c - kJunction - 0.5f;
      addSides(g, s, exitLeft || !last, exitRight || !last, count);
      if (last) addSides(g, {s.first, c + kJunction}, !exitLeft, !exitRight, count);
    }
    for (Exit e : frame_.exits())
      for (const Span& s : pieces(c + kJunction, patch_.length, true)) addSidesOnExit(g, s, e, count);
    // The land beyond the dead end, between the exit branches.
    const float lo = exitRight ? -kHalf : -kHalf - D, hi = exitLeft ? kHalf : kHalf + D;
    addPlaced(g, "Land",
              {{c + kJunction + D / 2, kLandTop - kLandThickness / 2, (lo + hi) / 2}, {D, kLandThickness, hi - lo}},
              "Box", look_.terrain, count);
  }
  int chasms = 0, falls = 0;
  for (const Gap& gap : patch_.gaps) {
    const Pose pose{{gap.at + gap.length / 2, kChasmTop - 2.0f, frame_.centre(gap.at)},
                    {gap.length, 4.0f, 2 * (kHalf + D)}};
    for (const Pose& p : frame_.place(pose)) addPlaced(g, "Chasm", p, "Box", look_.chasm, chasms);
    // Down in the gap, out of sight and below the casts that place coins, a
    // whole-track obstacle: a character that falls in crashes there instead
    // of falling for ever.
    const Pose fall{{gap.at + gap.length / 2, kFallTop - kFallDepth / 2, frame_.centre(gap.at)},
                    {gap.length, kFallDepth, 2 * kHalf}};
    for (const Pose& p : frame_.place(fall)) {
      Json o = ObjectJson::box(numbered("Fall", ++falls), p.position, p.size, p.yaw);
      ObjectJson::setLayer(o, "Obstacle");
      ObjectJson::setTag(o, "Obstruct");
      ObjectJson::add(o, ObjectJson::collider(false));
      ObjectJson::add(o,
                      Json{{"type", "ObstacleScript"}, {"obstacleAreaType", "MultiLaneObstacle"}, {"_Action", "Jump"}});
      g["children"].push_back(std::move(o));
    }
  }
  return g;
}

Json PatchBuilder::zones() const {
  Json g = group("Zones");
  int count = 0, covers = 0;
  for (const Zone& z : patch_.zones) {
    const auto& tags = kZoneTags[static_cast<int>(z.type)];
    for (int k = 0; k < 2; ++k) {
      const float x = k == 0 ? z.from : z.to;
      const Pose pose{{x, kMarkerBottom + kMarkerHeight / 2, frame_.centre(x)}, {2.0f, kMarkerHeight, 2 * kHalf}};
      for (const Pose& p : frame_.place(pose)) {
        Json o = ObjectJson::box(numbered(tags[k], ++count), p.position, p.size, p.yaw);
        ObjectJson::setTag(o, tags[k]);
        ObjectJson::add(o, ObjectJson::collider());
        g["children"].push_back(std::move(o));
      }
    }
    // What the stretch looks like: snow on the track, water splashing, a
    // vault over the idle stretch (the cart rolls through a cave).
    if (z.type == ZoneType::Snow || z.type == ZoneType::Splash) {
      const std::string& material = z.type == ZoneType::Snow ? look_.snow : look_.water;
      for (const Span& s : pieces(z.from, z.to, true)) {
        const float lo = frame_.lowest(s.first, s.second) - kHalf, hi = frame_.highest(s.first, s.second) + kHalf;
        const Pose pose{{(s.first + s.second) / 2, 0.05f, (lo + hi) / 2}, {s.second - s.first, 0.1f, hi - lo}};
        for (const Pose& p : frame_.place(pose))
          addPlaced(g, z.type == ZoneType::Snow ? "SnowCover" : "Splash", p, "Box", material, covers);
      }
    } else if (z.type == ZoneType::Idle) {
      for (const Span& s : pieces(z.from, z.to, false)) {
        const float len = s.second - s.first, mid = (s.first + s.second) / 2;
        const float lo = frame_.lowest(s.first, s.second), hi = frame_.highest(s.first, s.second);
        const float wall = kWallSide + 5.0f;
        const Pose roof{{mid, kTunnelHeight + 3.0f, (lo + hi) / 2}, {len, 6.0f, hi - lo + 2 * (wall + 2.0f)}};
        const Pose leftWall{{mid, kTunnelHeight / 2, hi + wall}, {len, kTunnelHeight, 4.0f}};
        const Pose rightWall{{mid, kTunnelHeight / 2, lo - wall}, {len, kTunnelHeight, 4.0f}};
        for (const Pose& part : {roof, leftWall, rightWall})
          for (const Pose& p : frame_.place(part)) addPlaced(g, "Vault", p, "Box", look_.tunnel, covers);
      }
    }
  }
  return g;
}

Json PatchBuilder::streams() const {
  Json g = group("Streams");
  int count = 0;
  const float D = landDepth();
  for (const Stream& s : patch_.streams) {
    // From below the ground to just above it, so that the character's
    // stream probes, cast level from the ground, meet it; in a gap it is
    // the water the character must jump.
    const Pose pose{{s.at + s.width / 2, -1.4f, frame_.centre(s.at)}, {s.width, 3.2f, 2 * (kHalf + D)}};
    for (const Pose& p : frame_.place(pose)) {
      Json o = ObjectJson::box(numbered("Stream", ++count), p.position, p.size);
      ObjectJson::setLayer(o, "Stream");
      ObjectJson::add(o, ObjectJson::renderer("Box", look_.water));
      ObjectJson::add(o, ObjectJson::collider(true));
      g["children"].push_back(std::move(o));
    }
  }
  return g;
}

std::vector<Prompt> PatchBuilder::promptsLaid() const {
  std::vector<Prompt> laid = patch_.prompts;
  if (!frame_.corner()) return laid;
  // Whichever corner a newcomer meets first, it is announced in time to
  // read and swipe at full speed: a corner described without a turn prompt
  // gets one (it shows only until the turns are learnt).
  for (const Prompt& p : laid)
    if (isTurnLesson(p.lesson)) return laid;
  const char* lesson = patch_.kind == MapType::Ro_TR ? "Right" : patch_.kind == MapType::Ro_TL ? "Left" : "Turn";
  laid.push_back({std::max(0.0f, frame_.pivot() - kPromptLead), lesson});
  return laid;
}

bool PatchBuilder::isTurnLesson(const std::string& lesson) {
  return lesson == "Turn" || lesson == "Left" || lesson == "Right";
}

Json PatchBuilder::prompts() const {
  Json g = group("Prompts");
  int count = 0;
  for (const Prompt& prompt : promptsLaid()) {
    // A thin trigger across the track, tall enough that a jump does not
    // carry the front probe over it.
    const Pose pose{{prompt.at, 30.0f, frame_.centre(prompt.at)}, {4.0f, 64.0f, 2 * kHalf}};
    for (const Pose& p : frame_.place(pose)) {
      Json o = ObjectJson::box(numbered("Prompt", ++count), p.position, p.size);
      ObjectJson::add(o, ObjectJson::collider(true));
      ObjectJson::add(o, Json{{"type", "TutorialTrigger"}, {"lesson", prompt.lesson}});
      g["children"].push_back(std::move(o));
    }
  }
  return g;
}

Json PatchBuilder::roadside() const {
  Json g = group("Roadside");
  int count = 0;
  for (const Roadside& r : patch_.roadside) {
    const float side = r.right ? -kRoadsideOffset : kRoadsideOffset;
    // Modelled on the left (+z) side facing +x; the right side turned round.
    const Pose pose{{r.at, 0.0f, frame_.centre(r.at) + side}, engine::Vec3::one(), r.right ? 180.0f : 0.0f};
    for (const Pose& p : frame_.place(pose)) {
      Json o = ObjectJson::object(numbered(r.kind, ++count), p.position);
      o["template"] = r.kind;
      if (p.yaw != 0.0f) o["rotation"] = ObjectJson::vector({0.0f, p.yaw, 0.0f});
      g["children"].push_back(std::move(o));
    }
  }
  return g;
}

std::vector<PatchBuilder::Span> PatchBuilder::rightWall(Span s) const {
  std::vector<Span> out{s};
  for (const TrackHazard& h : patch_.track) {
    if (h.kind != "Track_Shuttle") continue;
    std::vector<Span> cut;
    for (const Span& w : out) {
      if (h.at - kCrossingOpening > w.first) cut.push_back({w.first, std::min(w.second, h.at - kCrossingOpening)});
      if (h.at + kCrossingOpening < w.second) cut.push_back({std::max(w.first, h.at + kCrossingOpening), w.second});
    }
    out = cut;
  }
  return out;
}

// Things on the track, each where its lane is.
Json PatchBuilder::track() const {
  Json g = group("Track");
  int count = 0;
  for (const TrackHazard& h : patch_.track) {
    const Pose pose{{h.at, 0.0f, frame_.centre(h.at) + h.offset}, engine::Vec3::one(), 0.0f};
    for (const Pose& p : frame_.place(pose)) {
      Json o = ObjectJson::object(numbered(h.kind, ++count), p.position);
      o["template"] = h.kind;
      if (p.yaw != 0.0f) o["rotation"] = ObjectJson::vector({0.0f, p.yaw, 0.0f});
      g["children"].push_back(std::move(o));
    }
  }
  return g;
}

bool PatchBuilder::propAllowed(float x, float side, float radius) const {
  if (!frame_.corner()) return true;
  const float c = frame_.pivot(), clear = kWallSide + 4.0f;
  if (x >= c) return x - radius > c + clear;
  // Before the pivot a prop on an exit's side must stay clear of the exit
  // branch, which runs off sideways from the junction.
  const bool onExitSide = side < 0 ? frame_.exitsTo(Exit::Right) : frame_.exitsTo(Exit::Left);
  if (!onExitSide) return x + radius < c + kJunction;
  return x + radius < c - clear && std::abs(side) + radius <= kHalf + sideDepth(side);
}

Json PatchBuilder::scenery(float end) const {
  Json g = group("Scenery");
  SceneryScatter scatter(look_, name());
  const auto placed = scatter.scatter(start(), end, patch_.props,
                                      [this](float x, float side, float r) { return propAllowed(x, side, r); });
  std::map<std::string, int> counts;
  for (const PlacedProp& prop : placed) {
    const std::vector<PropPart>& parts = look_.props.at(prop.kind);
    const int n = ++counts[prop.kind];
    const float yaw = prop.yaw * 3.14159265f / 180.0f;
    for (size_t k = 0; k < parts.size(); ++k) {
      const PropPart& part = parts[k];
      // A positive yaw turns +z toward +x.
      const float rx = part.position.x * std::cos(yaw) + part.position.z * std::sin(yaw);
      const float rz = -part.position.x * std::sin(yaw) + part.position.z * std::cos(yaw);
      const Pose pose{{prop.x + rx, part.position.y, frame_.centre(prop.x) + prop.side + rz}, part.scale, prop.yaw};
      std::string name = numbered(prop.kind, n);
      if (k > 0) name.append(1, '_').append(std::to_string(k + 1));
      for (const Pose& p : frame_.place(pose)) {
        Json o = ObjectJson::box(name, p.position, p.size, p.yaw);
        ObjectJson::add(o, ObjectJson::renderer(part.mesh, part.material));
        g["children"].push_back(std::move(o));
      }
    }
  }
  return g;
}

Json PatchBuilder::spawnPoints() const {
  Json g = group("SpawnPoints");
  int count = 0;
  for (const Spawn& s : patch_.spawns) {
    const Pose pose{{s.at, 0.0f, frame_.centre(s.at)}};
    for (const Pose& p : frame_.place(pose)) {
      Json o = ObjectJson::object(numbered("Spawn", ++count), p.position);
      ObjectJson::add(o, {{"type", "InitStructControler"},
                          {"_StrucEnable", s.kinds},
                          {"_MinDistanceInit", s.distance},
                          {"_InitEnable", !s.tutorial}});
      g["children"].push_back(std::move(o));
    }
  }
  return g;
}

}  // namespace track_builder
