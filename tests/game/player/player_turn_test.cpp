// Corners: the turn window, the choice of the turn, the piece turned about
// its pivot under the standing character a step a frame, and the crash when
// no turn or the wrong one was chosen.
#include <cmath>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/input_system.h"
#include "engine/math/vector_ops.h"
#include "engine/physics/box_collider.h"
#include "game/core/GameController.h"
#include "game/player/CheckTurnControler.h"
#include "game/player/PlayerControler.h"
#include "game/track/MapScripts.h"
#include "game/track/PatchesRandomizer.h"
#include "player_scene.h"

namespace {

using engine::SceneObject;
using engine::Vec3;

constexpr float kStartLength = 100.0f;  // the corner begins at x = 100, its pivot at 300

PlayerSceneOptions corner(MapType type, float angleChange = 20.0f, uint64_t seed = 1) {
  PlayerSceneOptions o;
  o.startLength = kStartLength;
  o.second = type;
  o.angleChange = angleChange;
  o.seed = seed;
  return o;
}

enum class Choose { None, InTheWindow, AfterTheFrontTrigger };

// Where the exit branch's end lies from the pivot, in the xz plane.
Vec3 exitOffset(SceneObject& patch, StrafeDirection turn) {
  SceneObject* end = patch.findChild(turn == StrafeDirection::left ? "ExitEndLeft" : "ExitEndRight");
  SceneObject* pivot = patch.findChild("Center");
  return end->transform().position() - pivot->transform().position();
}

float degreesBetween(Vec3 a, Vec3 b) {
  return std::acos(std::clamp(engine::dot(engine::normalized(a), engine::normalized(b)), -1.0f, 1.0f)) * 180.0f /
         3.14159265f;
}

class CornerRun {
public:
  explicit CornerRun(PlayerSceneOptions o) : s(o) { s.startRun(); }

  // Runs into the corner, swiping `turn` at the chosen moment, until the
  // turn begins or the character crashes.
  void approach(Choose when, StrafeDirection turn) {
    PlayerControler& p = *s.player;
    ASSERT_TRUE(s.stepUntil([&] { return p._CheckTurn; }, 600)) << "the turn window never opened";
    if (when == Choose::AfterTheFrontTrigger) {
      ASSERT_TRUE(s.stepUntil([&] { return p.tPlayer->position().x > 262; }));
    }
    if (when != Choose::None)
      s.input().script().swipe(turn == StrafeDirection::left ? engine::SwipeMotion::Left : engine::SwipeMotion::Right);
    s.stepUntil([&] { return s.turnTrigger()->_IsRotation || !recordedDeaths().empty(); }, 200);
  }

  PlayerScene s;
};

struct TurnCase {
  MapType type;
  StrafeDirection turn;
  float angleChange;
  Choose when;
  int frames;  // the frame that completes the turn, counting the first turning frame as 1
};

TEST(PlayerCornerTurn, TurnsStepByStepAndCompletesTheFrameTheCountPasses90) {
  const TurnCase cases[] = {
      {MapType::Ro_TR, StrafeDirection::right, 20, Choose::InTheWindow, 5},  // 4 x 20 = 80 degrees
      {MapType::Ro_TL, StrafeDirection::left, 30, Choose::InTheWindow, 4},
      {MapType::Ro_TT, StrafeDirection::right, 45, Choose::InTheWindow, 3},
      {MapType::Ro_TT, StrafeDirection::left, 18, Choose::AfterTheFrontTrigger, 6},
  };
  for (const TurnCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type) * 1000 + static_cast<int>(c.angleChange));
    CornerRun run(corner(c.type, c.angleChange));
    PlayerScene& s = run.s;
    PlayerControler& p = *s.player;
    SceneObject& patch = *s.secondPatch();
    const Vec3 exitBefore = exitOffset(patch, c.turn);
    const Vec3 pivot = patch.findChild("Center")->transform().position();
    run.approach(c.when, c.turn);
    ASSERT_TRUE(recordedDeaths().empty());
    ASSERT_TRUE(s.turnTrigger()->_IsRotation);
    ASSERT_EQ(s.patches->goCurrentPatch, &patch);
    EXPECT_FALSE(s.patches->goNextPatch->activeSelf());  // hidden while a corner is current
    if (c.when == Choose::InTheWindow) {
      EXPECT_TRUE(s.anim(c.turn == StrafeDirection::left ? "SlideLeft" : "SlideRight"));
    }
    EXPECT_FALSE(p._CheckTurn);  // the window closed
    EXPECT_FALSE(s.turnTrigger()->getComponent<engine::BoxCollider>()->enabled());
    const float x = p.tPlayer->position().x;
    for (int frame = 1; frame < c.frames; ++frame) {
      EXPECT_NEAR(degreesBetween(exitOffset(patch, c.turn), exitBefore), frame * c.angleChange, 0.01) << frame;
      EXPECT_TRUE(s.turnTrigger()->_IsRotation) << frame;
      EXPECT_TRUE(p._IsStafe);
      s.step();
    }
    // The frame whose count passes 90 completes the turn without turning.
    const float total = static_cast<float>(c.frames - 1) * c.angleChange;
    EXPECT_NEAR(degreesBetween(exitOffset(patch, c.turn), exitBefore), total, 0.01);
    EXPECT_FALSE(s.turnTrigger()->_IsRotation);
    EXPECT_EQ(p._TurnDirection, StrafeDirection::straight);
    EXPECT_EQ(s.turnTrigger()->_angleCount, 0.0f);
    EXPECT_TRUE(s.patches->goNextPatch->activeSelf());
    EXPECT_LT(engine::length(patch.findChild("Center")->transform().position() - pivot), 1e-3f);  // about the pivot
    // The exit branch swings toward +x, the way of the track.
    const Vec3 exit = exitOffset(patch, c.turn);
    EXPECT_GT(exit.x, 0.0f);
    if (total == 90.0f) {
      EXPECT_NEAR(exit.x, 200.0f, 0.01);
      EXPECT_NEAR(exit.z, 0.0f, 0.01);
    }
    EXPECT_FLOAT_EQ(p.tPlayer->position().x, x);  // the character stood still
    s.steps(10);
    EXPECT_GT(p.tPlayer->position().x, x);  // and runs on
    EXPECT_TRUE(recordedDeaths().empty());
  }
}

struct CrashCase {
  const char* name;
  MapType type;
  Choose when;
  StrafeDirection turn;
};

TEST(PlayerCornerTurn, NoTurnOrTheWrongOneCrashesAtTheFirstTurnStep) {
  const CrashCase cases[] = {
      {"right on a left-only corner", MapType::Ro_TL, Choose::InTheWindow, StrafeDirection::right},
      {"left on a right-only corner", MapType::Ro_TR, Choose::InTheWindow, StrafeDirection::left},
      {"no turn chosen", MapType::Ro_TT, Choose::None, StrafeDirection::right},
  };
  for (const CrashCase& c : cases) {
    SCOPED_TRACE(c.name);
    CornerRun run(corner(c.type));
    SceneObject& patch = *run.s.secondPatch();
    const Vec3 before = patch.findChild("Center")->transform().position() + patch.transform().forward();
    run.approach(c.when, c.turn);
    EXPECT_EQ(recordedDeaths(), std::vector<int>{1});
    EXPECT_FALSE(run.s.turnTrigger()->_IsRotation);
    EXPECT_LT(engine::length(patch.findChild("Center")->transform().position() + patch.transform().forward() - before),
              1e-5f);
    EXPECT_FALSE(run.s.player->bInTrip);  // the choice was a turn, not a stumble
  }
}

TEST(PlayerCornerTurn, FlyingTurnsTheOneWayCornersTheRightWay) {
  for (const auto& [type, expected] :
       {std::pair{MapType::Ro_TL, StrafeDirection::left}, std::pair{MapType::Ro_TR, StrafeDirection::right}}) {
    CornerRun run(corner(type, 30));
    run.s.player->ActiveFly(true);
    run.approach(Choose::None, StrafeDirection::right);
    ASSERT_TRUE(recordedDeaths().empty());
    EXPECT_EQ(run.s.player->_TurnDirection, expected);
    EXPECT_FALSE(run.s.anim("SlideLeft"));  // no lean while flying
    EXPECT_FALSE(run.s.anim("SlideRight"));
    run.s.steps(4);
    EXPECT_NEAR(exitOffset(*run.s.secondPatch(), expected).x, 200.0f, 0.01);
  }
}

TEST(PlayerCornerTurn, FlyingTurnsABothWaysCornerAtRandom) {
  std::set<StrafeDirection> seen;
  for (uint64_t seed = 1; seed <= 8; ++seed) {
    CornerRun run(corner(MapType::Ro_TT, 30, seed));
    run.s.player->ActiveFly(true);
    run.approach(Choose::None, StrafeDirection::right);
    ASSERT_TRUE(recordedDeaths().empty()) << seed;
    seen.insert(run.s.player->_TurnDirection);
    run.s.steps(4);
    EXPECT_TRUE(recordedDeaths().empty()) << seed;
  }
  EXPECT_EQ(seen, (std::set<StrafeDirection>{StrafeDirection::left, StrafeDirection::right}));
}

TEST(PlayerCornerTurn, TheFrontTriggerArmsTheTurnTriggerAgain) {
  CornerRun run(corner(MapType::Ro_TR));
  engine::BoxCollider* trigger = run.s.turnTrigger()->getComponent<engine::BoxCollider>();
  trigger->setEnabled(false);  // as left by the last time this piece was turned
  ASSERT_TRUE(run.s.stepUntil([&] { return run.s.player->_CheckTurn; }, 600));
  EXPECT_TRUE(trigger->enabled());
  run.s.input().script().swipe(engine::SwipeMotion::Right);
  run.s.stepUntil([&] { return run.s.turnTrigger()->_IsRotation; }, 100);
  EXPECT_TRUE(run.s.turnTrigger()->_IsRotation);
  EXPECT_TRUE(recordedDeaths().empty());
}

}  // namespace
