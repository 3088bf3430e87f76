// The committed pieces as the game meets them: each loads, carries its
// number, kind and a baked path of the right length; a corner has its pivot,
// dead end and both turn triggers, and turned about its pivot the right way
// it puts ground under the path up to its end; a straight piece has ground
// under its whole path except at its gaps; every mechanic shows up somewhere
// in each environment.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/content/content_library.h"
#include "engine/core/layers.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "game/player/CheckTurnControler.h"
#include "game/player/CheckTurnFrontControler.h"
#include "game/player/TutorialTrigger.h"
#include "game/track/ObstacleScript.h"
#include "game/track/CheckPointsMain.h"
#include "game/track/InitStructControler.h"
#include "game/track/MapScripts.h"
#include "game/track/PathLineDrawer.h"
#include "patch_builder.h"
#include "track_fixture.h"

namespace {

using namespace track_test;
using engine::SceneObject;
using engine::Vec3;
using track_builder::PatchBuilder;
using track_builder::TrackDescription;

struct Piece {
  SceneObject* root = nullptr;
  MapScripts* map = nullptr;
  PathLineDrawer* path = nullptr;
};

// Alone in a fresh scene, so that casts meet nothing else.
Piece instantiate(const std::string& env, int index) {
  TrackWorld::get().freshScene();
  const engine::Template* t = TrackWorld::get().engine().content().findTemplate(PatchBuilder::templateName(env, index));
  if (!t) return {};
  Piece p;
  p.root = TrackWorld::get().engine().scene()->instantiate(*t);
  p.map = p.root->getComponent<MapScripts>();
  for (SceneObject* child : p.root->children())
    if (child->name().find("CheckPoints") != std::string::npos) p.path = child->getComponent<PathLineDrawer>();
  return p;
}

// The ground's top under (x, z), or NaN where there is none.
float groundAt(float x, float z) {
  engine::RaycastHit hit;
  if (!engine::Physics::lineCast({x, 50.0f, z}, {x, -50.0f, z}, engine::Layers::mask({"Ground"}), &hit)) return NAN;
  return hit.point.y;
}

bool inGap(const track_builder::PatchDescription& d, float x, float margin) {
  for (const auto& g : d.gaps)
    if (x > g.at - margin && x < g.at + g.length + margin) return true;
  return false;
}

class TrackPieces : public ::testing::TestWithParam<std::string> {
protected:
  const TrackDescription& description() { return TrackWorld::get().description(GetParam()); }
};

TEST_P(TrackPieces, EachLoadsWithItsNumberKindAndABakedPath) {
  std::set<int> seen;
  for (int i = 0; i < TrackDescription::kPatchCount; ++i) {
    SCOPED_TRACE(PatchBuilder::templateName(GetParam(), i));
    const Piece p = instantiate(GetParam(), i);
    ASSERT_NE(p.root, nullptr);
    ASSERT_NE(p.map, nullptr);
    ASSERT_NE(p.path, nullptr);
    EXPECT_TRUE(seen.insert(p.map->Index).second) << "index " << p.map->Index << " twice";
    EXPECT_EQ(p.map->Index, i);
    EXPECT_EQ(p.map->_MapType, description().patches()[static_cast<size_t>(i)].kind);
    ASSERT_EQ(p.path->Parameterized_CPPositions.size(), 53u);
    EXPECT_GT(p.path->fPathLength, 600.0f);
    EXPECT_LE(std::abs(p.path->fPathLength - p.path->fPathLengthReality), 0.01f * p.path->fPathLengthReality);
    // The path runs from the piece's start to where the next piece is placed.
    const Vec3 first = p.path->Parameterized_CPPositions[1], last = p.path->Parameterized_CPPositions[51];
    EXPECT_NEAR(first.x, 0.0f, 0.01f);
    EXPECT_NEAR(first.z, 0.0f, 0.01f);
    EXPECT_NEAR(last.x, description().patches()[static_cast<size_t>(i)].length, 0.01f);
    EXPECT_NEAR(last.z, 0.0f, 0.01f);
    for (const Vec3& q : p.path->Parameterized_CPPositions) EXPECT_EQ(q.y, 0.0f);
    // Checkpoints named so that name order is path order.
    const auto& cps = p.path->object().children();
    ASSERT_GE(cps.size(), 2u);
    for (size_t k = 0; k < cps.size(); ++k) {
      EXPECT_EQ(cps[k]->name(), (k + 1 < 10 ? "CP_0" : "CP_") + std::to_string(k + 1));
      if (k) {
        EXPECT_GT(cps[k]->transform().position().x, cps[k - 1]->transform().position().x);
      }
    }
    ASSERT_NE(p.map->_Finish, nullptr);
    EXPECT_EQ(p.map->_Finish->position().y, 0.0f);
    ASSERT_NE(p.root->findChild("SpawnPoints"), nullptr);
  }
}

TEST_P(TrackPieces, SpawnPointsStandOnThePathAndTheStartIsQuiet) {
  for (int i = 0; i < TrackDescription::kPatchCount; ++i) {
    SCOPED_TRACE(PatchBuilder::templateName(GetParam(), i));
    const Piece p = instantiate(GetParam(), i);
    for (SceneObject* s : p.root->findChild("SpawnPoints")->children()) {
      const auto* spawn = s->getComponent<InitStructControler>();
      ASSERT_NE(spawn, nullptr) << s->name();
      EXPECT_FALSE(spawn->_StrucEnable.empty());
      for (const auto* kind : spawn->_StrucEnable) EXPECT_NE(kind, nullptr);
      const Vec3 at = s->transform().position();
      EXPECT_EQ(at.y, 0.0f);
      if (i == 0) {
        EXPECT_GE(at.x, 400.0f);
      }
      // On the ground (or, past a corner's pivot, on its exit branch).
      EXPECT_FALSE(std::isnan(groundAt(at.x, at.z))) << s->name() << " at " << at.x << ", " << at.z;
    }
  }
}

TEST_P(TrackPieces, CornersHavePivotDeadEndAndBothTriggers) {
  int corners = 0;
  for (int i = 0; i < TrackDescription::kPatchCount; ++i) {
    const Piece p = instantiate(GetParam(), i);
    if (!isCorner(p.map->_MapType)) continue;
    SCOPED_TRACE(PatchBuilder::templateName(GetParam(), i));
    ++corners;
    ASSERT_NE(p.map->_CenterObj, nullptr);
    const Vec3 pivot = p.map->_CenterObj->transform().position();
    EXPECT_EQ(pivot.z, 0.0f);
    EXPECT_GT(pivot.x, 200.0f);
    EXPECT_LT(pivot.x, p.path->fPathLength);

    ASSERT_NE(p.map->_CheckTurnCollider, nullptr);
    EXPECT_TRUE(p.map->_CheckTurnCollider->isTrigger());
    EXPECT_FALSE(p.map->_CheckTurnCollider->enabled()) << "the sequencer or the front trigger switches it on";
    const auto* turn = p.map->_CheckTurnCollider->getComponent<CheckTurnControler>();
    ASSERT_NE(turn, nullptr);
    EXPECT_EQ(std::fmod(90.0f, turn->_angleChange), 0.0f) << "a turn must end square";
    const Vec3 turnAt = p.map->_CheckTurnCollider->transform().position();
    const float turnEnd = turnAt.x + p.map->_CheckTurnCollider->transform().lossyScale().x / 2;
    EXPECT_NEAR(turnEnd, pivot.x, 10.0f);

    const auto fronts = p.root->getComponentsInChildren<CheckTurnFrontControler>(true);
    ASSERT_EQ(fronts.size(), 1u);
    const auto* frontBox = fronts[0]->getComponent<engine::BoxCollider>();
    ASSERT_NE(frontBox, nullptr);
    EXPECT_TRUE(frontBox->isTrigger());
    EXPECT_TRUE(frontBox->enabled());
    const float before = pivot.x - fronts[0]->transform().position().x;
    EXPECT_GE(before, 150.0f);
    EXPECT_LE(before, 200.0f);

    // The dead end stands beyond the junction, where the coin rows' look
    // ahead (80 units) finds it from the approach.
    engine::RaycastHit hit;
    ASSERT_TRUE(
        engine::Physics::lineCast({pivot.x - 40, 5, 0}, {pivot.x + 40, 5, 0}, engine::Layers::mask({"DeadEnd"}), &hit));
    EXPECT_GT(hit.point.x, pivot.x + 25);
    EXPECT_FALSE(std::isnan(groundAt(pivot.x, 0.0f))) << "the junction";
  }
  EXPECT_EQ(corners, 6);
}

// Turns a corner as the turn trigger does and looks for ground under the
// path past the pivot, in every lane, up to the piece's end.
struct Turn {
  int index;
  float degrees;  // right corners turn counter-clockwise seen from above: -90
};

TEST_P(TrackPieces, ATurnedCornerPutsItsExitUnderThePath) {
  std::vector<Turn> turns;
  for (const auto& d : description().patches()) {
    if (d.kind == MapType::Ro_TR || d.kind == MapType::Ro_TT) turns.push_back({d.index, -90.0f});
    if (d.kind == MapType::Ro_TL || d.kind == MapType::Ro_TT) turns.push_back({d.index, 90.0f});
  }
  ASSERT_EQ(turns.size(), 8u);
  for (const Turn& t : turns) {
    SCOPED_TRACE(PatchBuilder::templateName(GetParam(), t.index) + " turned " + std::to_string(t.degrees));
    const Piece p = instantiate(GetParam(), t.index);
    // Placed down the track, as the sequencer places it.
    p.root->transform().setPosition({5000.0f, 0.0f, 0.0f});
    const Vec3 pivot = p.map->_CenterObj->transform().position();
    const float end = 5000.0f + p.path->fPathLength;
    for (float x = pivot.x + 40; x < end; x += 60)
      EXPECT_TRUE(std::isnan(groundAt(x, 0.0f))) << "before the turn, x " << x;

    // The wrong way round leaves the path without ground (unless both are right).
    const bool both = p.map->_MapType == MapType::Ro_TT;
    p.root->transform().rotateAround(pivot, Vec3::up(), -t.degrees);
    if (!both) {
      EXPECT_TRUE(std::isnan(groundAt(pivot.x + 150, 0.0f))) << "turned the wrong way";
    }
    p.root->transform().rotateAround(pivot, Vec3::up(), 2 * t.degrees);

    const auto& gaps = description().patches()[static_cast<size_t>(t.index)];
    for (float x = pivot.x + 10; x < end - 1; x += 20) {
      if (inGap(gaps, x - 5000.0f, 1.0f)) {
        EXPECT_TRUE(std::isnan(groundAt(x, 0.0f))) << "a gap at x " << x;
        continue;
      }
      for (float lane : {-15.0f, 0.0f, 15.0f}) {
        const float y = groundAt(x, lane);
        EXPECT_NEAR(y, 0.0f, 0.01f) << "x " << x << " lane " << lane;
      }
    }
    // The dead end has swung off the path.
    EXPECT_FALSE(engine::Physics::lineCast({pivot.x, 5, 0}, {end, 5, 0}, engine::Layers::mask({"DeadEnd"})));
  }
}

TEST_P(TrackPieces, AStraightPieceHasGroundUnderItsPathExceptAtItsGaps) {
  for (const auto& d : description().patches()) {
    if (isCorner(d.kind)) continue;
    SCOPED_TRACE(PatchBuilder::templateName(GetParam(), d.index));
    const Piece p = instantiate(GetParam(), d.index);
    const auto& pts = p.path->Parameterized_CPPositions;
    const int samples = static_cast<int>(p.path->fPathLength / 10);
    for (int k = 0; k <= samples; ++k) {
      const Vec3 at = CheckPointsMain::Interp(pts, static_cast<float>(k) / static_cast<float>(samples));
      // At the very ends the neighbouring pieces' ground takes over.
      if (at.x < 0.5f || at.x > p.path->fPathLength - 0.5f) continue;
      if (inGap(d, at.x, 1.0f)) {
        if (!inGap(d, at.x, -2.0f)) continue;  // right at a gap's edge
        EXPECT_TRUE(std::isnan(groundAt(at.x, at.z))) << "gap at x " << at.x;
        continue;
      }
      for (float lane : {-15.0f, 0.0f, 15.0f})
        EXPECT_NEAR(groundAt(at.x, at.z + lane), 0.0f, 0.01f) << "x " << at.x << " lane " << lane;
    }
    if (d.index == 0) {
      for (float x = -195.0f; x < 0.0f; x += 20.0f)
        EXPECT_NEAR(groundAt(x, 0.0f), 0.0f, 0.01f) << "before the start, x " << x;
    }
  }
}

// Besides the ground, dead ends, markers and triggers only a gap's fall and
// the roadside's props collide. A fall is a whole-track obstacle well below
// the ground, a roadside enemy a single-lane one that starts off the track;
// both are named as no pooled kind is, so that the new run's hand-back to
// the pool leaves them in place.
bool inGroup(const SceneObject& o, const char* group) {
  for (const SceneObject* up = o.parent(); up; up = up->parent())
    if (up->name() == group) return true;
  return false;
}
bool onRoadside(const SceneObject& o) { return inGroup(o, "Roadside"); }

// On the track, whatever trips or kills is an obstacle the character's probe
// and the casts along the lanes meet; the rest (the cube's trigger and body,
// the plant's reaching hit box) stays off the obstacle layer.
void expectOnTrack(const SceneObject& o, const std::string& layer) {
  if (o.tag() != "Obstruct") {
    EXPECT_NE(layer, "Obstacle") << o.path();
    return;
  }
  EXPECT_EQ(layer, "Obstacle") << o.path();
  EXPECT_NE(o.getComponent<ObstacleScript>(), nullptr) << o.path();
}

TEST_P(TrackPieces, OnlyGroundDeadEndsMarkersTriggersAndFallsCollide) {
  const std::set<std::string> markers = {"IdleState", "RunState", "snow",     "snowsounddestroy", "dogShow",
                                         "dogHide",   "dog1Show", "dog1Hide", "particleShow",     "particleHide"};
  for (int i = 0; i < TrackDescription::kPatchCount; ++i) {
    SCOPED_TRACE(PatchBuilder::templateName(GetParam(), i));
    const Piece p = instantiate(GetParam(), i);
    for (const auto* c : p.root->getComponentsInChildren<engine::Collider>(true)) {
      const SceneObject& o = c->object();
      const std::string layer = engine::Layers::layerToName(o.layer());
      if (inGroup(o, "Track")) {
        expectOnTrack(o, layer);
        continue;
      }
      if (c->isTrigger()) {
        EXPECT_TRUE(layer == "Stream" || o.getComponent<CheckTurnControler>() ||
                    o.getComponent<CheckTurnFrontControler>() || o.getComponent<TutorialTrigger>())
            << o.path();
      } else if (markers.count(o.tag())) {
        EXPECT_EQ(o.layer(), 0) << o.path();
      } else if (o.name().rfind("Fall_", 0) == 0) {
        EXPECT_EQ(layer, "Obstacle") << o.path();
        EXPECT_EQ(o.tag(), "Obstruct") << o.path();
        const ObstacleScript* fall = o.getComponent<ObstacleScript>();
        ASSERT_NE(fall, nullptr) << o.path();
        EXPECT_EQ(fall->obstacleAreaType, ElementType::MultiLaneObstacle) << o.path();
        EXPECT_LT(o.transform().position().y, -15.0f) << o.path();
        continue;
      } else if (onRoadside(o)) {
        if (o.tag() != "Obstruct") continue;
        EXPECT_EQ(o.parent()->name().rfind("Roadside_Enemy_", 0), 0u) << o.path();
        // Off the obstacle layer: coin rows and the character's own casts
        // for what lies in its lane do not take a passing enemy for a crate.
        EXPECT_EQ(layer, "Enemy") << o.path();
        const ObstacleScript* enemy = o.getComponent<ObstacleScript>();
        ASSERT_NE(enemy, nullptr) << o.path();
        EXPECT_EQ(enemy->obstacleAreaType, ElementType::SingleLaneObstacle) << o.path();
        continue;
      } else {
        EXPECT_TRUE(layer == "Ground" || layer == "DeadEnd") << o.path() << " on " << layer;
      }
      EXPECT_NE(o.tag(), "Obstruct") << "the sequencer would hand " << o.path() << " to the pool";
    }
  }
}

TEST_P(TrackPieces, EveryMechanicAppearsSomewhere) {
  std::set<std::string> tags, kinds;
  std::set<MapType> types;
  bool stream = false, gap = false, tutorialEarly = false;
  for (const auto& d : description().patches()) gap = gap || !d.gaps.empty();
  for (int i = 0; i < TrackDescription::kPatchCount; ++i) {
    const Piece p = instantiate(GetParam(), i);
    types.insert(p.map->_MapType);
    for (const auto* c : p.root->getComponentsInChildren<engine::Collider>(true)) {
      tags.insert(c->object().tag());
      stream = stream || engine::Layers::layerToName(c->object().layer()) == "Stream";
    }
    for (const auto* s : p.root->getComponentsInChildren<InitStructControler>(true)) {
      for (const auto* k : s->_StrucEnable) kinds.insert(k->name());
      if (!s->_InitEnable) {
        EXPECT_GE(i, 1);
        EXPECT_LE(i, 6) << "tutorial spawn points belong to the first pieces";
        tutorialEarly = true;
      }
    }
  }
  for (const char* tag : {"IdleState", "RunState", "snow", "snowsounddestroy", "dogShow", "dogHide", "dog1Show",
                          "dog1Hide", "particleShow", "particleHide"})
    EXPECT_TRUE(tags.count(tag)) << tag;
  for (const char* kind :
       {"Obstruct_Crate", "Obstruct_Barrier", "Obstruct_Rock", "Obstruct_Fence", "Obstruct_Log", "Obstruct_Bar"})
    EXPECT_TRUE(kinds.count(kind)) << kind;
  for (MapType t : {MapType::Ro_TT, MapType::Ro_TL, MapType::Ro_TR}) EXPECT_TRUE(types.count(t));
  EXPECT_TRUE(stream);
  EXPECT_TRUE(gap);
  EXPECT_TRUE(tutorialEarly);
  // The seventh piece of every block closes it with a corner.
  for (int i = 7; i < TrackDescription::kPatchCount; i += 7)
    EXPECT_TRUE(isCorner(description().patches()[static_cast<size_t>(i)].kind)) << i;
}

// The prompts in the world, by their trigger's x along the piece (which
// runs along +x before any turn).
std::vector<std::pair<float, std::string>> promptsOf(const Piece& p) {
  std::vector<std::pair<float, std::string>> out;
  for (TutorialTrigger* t : p.root->getComponentsInChildren<TutorialTrigger>(true))
    out.emplace_back(t->object().transform().position().x, t->lesson);
  return out;
}

// A newcomer reads a prompt and acts on it at full speed: every corner is
// announced, and a corner's or a gap's prompt stands at least 1.5 s before
// the pivot or the gap's edge.
TEST_P(TrackPieces, CornersAndGapsAreAnnouncedInTimeToAct) {
  constexpr float kLeast = 1.5f * PatchBuilder::kFullSpeed;
  const TrackDescription& track = description();
  for (int i = 0; i < TrackDescription::kPatchCount; ++i) {
    const Piece p = instantiate(GetParam(), i);
    SCOPED_TRACE(PatchBuilder::templateName(GetParam(), i));
    const auto prompts = promptsOf(p);
    if (isCorner(p.map->_MapType)) {
      const float pivot = p.map->_CenterObj->transform().position().x;
      int turnPrompts = 0;
      for (const auto& [x, lesson] : prompts)
        if (PatchBuilder::isTurnLesson(lesson)) {
          ++turnPrompts;
          EXPECT_GE(pivot - x, kLeast) << lesson << " at " << x;
        }
      EXPECT_EQ(turnPrompts, 1);
    }
    for (const auto& gap : track.patches()[static_cast<size_t>(i)].gaps)
      for (const auto& [x, lesson] : prompts)
        if (lesson == "Up" && x < gap.at) {
          EXPECT_GE(gap.at - x, kLeast) << "the jump over the gap at " << gap.at;
        }
  }
}

// Every kind of roadside prop and enemy stands somewhere in each
// environment, off the track: beyond its edge, short of the side walls.
TEST_P(TrackPieces, EveryRoadsideKindStandsBesideTheTrack) {
  std::set<std::string> kinds;
  for (int i = 0; i < TrackDescription::kPatchCount; ++i) {
    const Piece p = instantiate(GetParam(), i);
    const SceneObject* roadside = p.root->findChild("Roadside");
    if (!roadside) continue;
    for (const SceneObject* prop : roadside->children()) {
      kinds.insert(prop->name().substr(0, prop->name().find_last_of('_')));
      if (p.map->_MapType == MapType::Ro_TT || p.map->_MapType == MapType::Ro_TL || p.map->_MapType == MapType::Ro_TR)
        continue;  // laid on the exit branch, past the pivot
      // 38 off the path, which a bend swings up to 12 to either side.
      const float side = std::abs(prop->transform().localPosition().z);
      EXPECT_GE(side, 26.0f) << prop->path();
      EXPECT_LE(side, 50.0f) << prop->path();
    }
  }
  for (const char* kind : {"Roadside_Monkey", "Roadside_Snake", "Roadside_Animal", "Roadside_Plant", "Roadside_Enemy",
                           "Roadside_Ambusher", "Roadside_Cart", "Roadside_Wheel", "Roadside_Tree"})
    EXPECT_TRUE(kinds.count(kind)) << kind;
}

// Every kind that stands on the track is somewhere in each environment: the
// lane kinds in a lane, a door across the track, the crossing cart on a
// straight piece whose right-hand wall opens where it crosses.
TEST_P(TrackPieces, EveryTrackKindStandsOnTheTrack) {
  std::set<std::string> kinds;
  for (int i = 0; i < TrackDescription::kPatchCount; ++i) {
    const Piece p = instantiate(GetParam(), i);
    const SceneObject* track = p.root->findChild("Track");
    if (!track) continue;
    const bool corner =
        p.map->_MapType == MapType::Ro_TT || p.map->_MapType == MapType::Ro_TL || p.map->_MapType == MapType::Ro_TR;
    for (const SceneObject* thing : track->children()) {
      const std::string kind = thing->name().substr(0, thing->name().find_last_of('_'));
      kinds.insert(kind);
      const Vec3 at = thing->transform().localPosition();
      if (kind == "Track_Shuttle") {
        EXPECT_FALSE(corner) << thing->path();
        // No wall stands in its way on the right-hand side (z < 0).
        for (const SceneObject* part : p.root->findChild("Sides")->children()) {
          if (part->name().rfind("Wall_", 0) != 0 || part->transform().localPosition().z > 0) continue;
          const float half = part->transform().localScale().x / 2, x = part->transform().localPosition().x;
          EXPECT_FALSE(at.x > x - half - 5 && at.x < x + half + 5) << thing->path() << " crosses " << part->path();
        }
      }
      if (corner) continue;  // laid on the exit branch, past the pivot
      // A lane (0 or 15 off the path, which a bend swings up to 12 to either side).
      EXPECT_LE(std::abs(at.z), 27.0f) << thing->path();
    }
  }
  for (const char* kind : {"Track_Door", "Track_Shuttle", "Track_Skateboard", "Track_Cube", "Track_Plant"})
    EXPECT_TRUE(kinds.count(kind)) << kind;
}

INSTANTIATE_TEST_SUITE_P(Environments, TrackPieces, ::testing::Values("A", "B"));

}  // namespace
