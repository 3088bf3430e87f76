// The character's actions: their animator booleans and the resets they
// schedule, deaths, flight, shield, invulnerability and revival.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/core/game_time.h"
#include "engine/core/log.h"
#include "engine/platform/engine.h"
#include "engine/input/input_system.h"
#include "game/core/GameController.h"
#include "game/enemies/EnemyController.h"
#include "game/player/PlayerControler.h"
#include "game/track/PatchesRandomizer.h"
#include "player_scene.h"

namespace {

using engine::Vec3;

class PlayerActions : public ::testing::Test {
protected:
  void SetUp() override {
    s_.startRun();
    s_.steps(10);
  }
  PlayerControler& p() { return *s_.player; }
  PlayerScene s_;
};

struct ResetCase {
  const char* name;
  void (*act)(PlayerControler&);
  const char* flag;  // the boolean the action sets
  int stepsHeld;     // steps of 0.02 s it stays set
  bool locomotionAfter;
};

TEST_F(PlayerActions, EachActionResetsItsBooleanOnItsOwnSchedule) {
  const ResetCase cases[] = {
      {"duck", [](PlayerControler& c) { c.duckPlayer(); }, "Duck", 35, true},
      {"trip", [](PlayerControler& c) { c.TripPlayer(); }, "Trip", 15, true},
      {"slide left", [](PlayerControler& c) { c.SlidePlayer(StrafeDirection::left); }, "SlideLeft", 15, false},
      {"slide right", [](PlayerControler& c) { c.SlidePlayer(StrafeDirection::right); }, "SlideRight", 15, false},
      {"slide straight", [](PlayerControler& c) { c.SlidePlayer(StrafeDirection::straight); }, "SlideRight", 15, false},
  };
  for (const ResetCase& c : cases) {
    p().RunPlayer();
    c.act(p());
    s_.steps(c.stepsHeld - 1);
    EXPECT_TRUE(s_.anim(c.flag)) << c.name;
    s_.steps(2);
    EXPECT_FALSE(s_.anim(c.flag)) << c.name;
    // A slide's reset clears the locomotion boolean; the others set it.
    EXPECT_EQ(s_.anim("Run"), c.locomotionAfter) << c.name;
  }
}

TEST_F(PlayerActions, ADuckHalvesAndLowersTheProbesUntilItEnds) {
  const Vec3 frontScale = p().tFrontCollider->localScale();
  const Vec3 sideScale = p().tPlayerSidesCollider->localScale();
  s_.input().script().swipe(engine::SwipeMotion::Down);
  ASSERT_TRUE(s_.stepUntil([&] { return p().bInDuck; }, 10));
  EXPECT_TRUE(s_.anim("Duck"));
  EXPECT_FALSE(s_.anim("Run"));
  EXPECT_TRUE(s_.duck->activeSelf());
  EXPECT_EQ(p().tFrontCollider->localScale(), frontScale * 0.5f);
  EXPECT_EQ(p().tPlayerSidesCollider->localScale(), sideScale * 0.5f);
  s_.step();
  EXPECT_FLOAT_EQ(p().tFrontCollider->position().y, p().tPlayer->position().y - 2);
  ASSERT_TRUE(s_.stepUntil([&] { return !p().bInDuck; }, 40));
  EXPECT_EQ(p().tFrontCollider->localScale(), frontScale);
  EXPECT_EQ(p().tPlayerSidesCollider->localScale(), sideScale);
  EXPECT_FALSE(s_.duck->activeSelf());
  EXPECT_TRUE(s_.anim("Run"));
  s_.step();
  EXPECT_FLOAT_EQ(p().tFrontCollider->position().y, p().tPlayer->position().y);
}

TEST_F(PlayerActions, ADuckSwipedInAJumpStartsOnceTheJumpHasLanded) {
  p().bJumpFlag = true;
  s_.steps(5);
  ASSERT_TRUE(p().bInJump);
  s_.input().script().swipe(engine::SwipeMotion::Down);
  s_.steps(6);
  EXPECT_FALSE(p().bInDuck);
  EXPECT_EQ(p().directionQueue, SwipeDirection::Duck);
  ASSERT_TRUE(s_.stepUntil([&] { return !p().bInJump; }, 40));
  EXPECT_TRUE(p().bInDuck);  // in the landing frame, once the step has landed
  EXPECT_FALSE(p().bDirectionQueueFlag);
}

TEST_F(PlayerActions, ADuckSwipedDuringADuckFollowsOnWithoutStandingUp) {
  const engine::Vec3 frontScale = p().tFrontCollider->localScale();
  p().duckPlayer();
  s_.steps(10);
  s_.input().script().swipe(engine::SwipeMotion::Down);
  s_.steps(6);
  ASSERT_TRUE(p().bDirectionQueueFlag);
  // Every step until the second duck has begun keeps the probe halved.
  for (int i = 0; i < 60 && p().bDirectionQueueFlag; ++i) {
    s_.step();
    EXPECT_EQ(p().tFrontCollider->localScale(), frontScale * 0.5f) << "step " << i;
  }
  EXPECT_FALSE(p().bDirectionQueueFlag);
  EXPECT_TRUE(p().bInDuck);
}

TEST_F(PlayerActions, TheTurnStepHoldsTheCharacterUntil50msAfterTheLastCall) {
  const float x = p().tPlayer->position().x;
  for (int i = 0; i < 5; ++i) {
    p().strafePlayer(StrafeDirection::right);
    s_.step();
    EXPECT_TRUE(p()._IsStafe);
    EXPECT_FALSE(s_.anim("Run"));
  }
  EXPECT_FLOAT_EQ(p().tPlayer->position().x, x);  // stands still on the path
  s_.steps(3);
  EXPECT_FALSE(p()._IsStafe);
  EXPECT_TRUE(s_.anim("Run"));
  s_.step();
  EXPECT_GT(p().tPlayer->position().x, x);
}

TEST_F(PlayerActions, ACrashShowsTheDeathAndClearsEverythingElse) {
  p().duckPlayer();
  p().TripPlayer();
  p().Die(1);
  EXPECT_TRUE(s_.anim("Death"));
  for (const char* b :
       {"Run", "Idle", "Attack", "Hit", "Jump", "Duck", "SlideLeft", "SlideRight", "Trip", "Fly", "Jump1", "Jump2"})
    EXPECT_FALSE(s_.anim(b)) << b;
  EXPECT_FALSE(s_.duck->activeSelf());
  s_.steps(10);
  EXPECT_EQ(s_.animator().currentStateName(), "Death");
}

TEST_F(PlayerActions, ACaptureHasTheEnemyPullTheCharacterAway) {
  p().IsIdleState = true;
  p().Die(2);
  EXPECT_FALSE(p().IsIdleState);
  EXPECT_TRUE(s_.anim("Fly"));  // the pull animation
  EXPECT_FALSE(s_.anim("Run"));
  EXPECT_FALSE(s_.anim("Death"));
  EXPECT_EQ(s_.animator().currentStateName(), "PullPlayer");
  EXPECT_FLOAT_EQ(s_.animator().speed, 0.8f);
}

// The run start ends a flight too, and its switch-off of the invulnerability
// fires 5 s later: these tests begin after it.
TEST_F(PlayerActions, FlightShowsTheCreatureAndEndsInvulnerableForFiveSeconds) {
  s_.steps(260);
  p().ActiveFly(true);
  EXPECT_TRUE(p()._IsFly);
  EXPECT_TRUE(s_.fly->activeSelf());
  EXPECT_EQ(s_.animator().currentStateName(), "FlyPlayer");
  EXPECT_FLOAT_EQ(s_.animator().speed, 0.5f);
  s_.steps(10);
  p().ActiveFly(false);
  EXPECT_FALSE(s_.fly->activeSelf());
  EXPECT_TRUE(p()._IsUndie);
  EXPECT_TRUE(s_.undie->activeSelf());
  s_.steps(100);         // 2 s
  p().ActiveFly(false);  // a second end does not lengthen it
  s_.steps(149);         // 4.98 s after the first end
  EXPECT_TRUE(p()._IsUndie);
  s_.step();  // 5 s after the first end, 3 after the second
  EXPECT_FALSE(p()._IsUndie);
  EXPECT_FALSE(s_.undie->activeSelf());
}

TEST_F(PlayerActions, ShieldAndChaseFlag) {
  p().ActiveDefence(true);
  EXPECT_TRUE(p()._IsDefence);
  EXPECT_TRUE(s_.shield->activeSelf());
  p().ActiveDefence(false);
  EXPECT_FALSE(s_.shield->activeSelf());
  s_.enemy->startTime = -1;
  p().setEvict(false);
  EXPECT_EQ(s_.enemy->startTime, -1);  // only raising the flag restarts the chase clock
  p().setEvict(true);
  EXPECT_TRUE(p()._IsEvict);
  EXPECT_FLOAT_EQ(s_.enemy->startTime, engine::Time::time());
}

TEST_F(PlayerActions, RevivalPutsTheCharacterBackAt100IntoThePieceInvulnerableAndUnchased) {
  s_.steps(260);  // past the run start's switch-off
  ASSERT_TRUE(s_.stepUntil([&] { return p().fCurrentDistanceOnPath > 300.0f; }));
  const float pieceStart = s_.patches->fPatchDistanceStartCurrent;
  p().setEvict(true);
  p().Die(1);
  p().SaveMe();
  EXPECT_EQ(p().fCurrentDistanceOnPath, 100.0f);
  EXPECT_FALSE(p()._IsEvict);
  EXPECT_TRUE(p()._IsUndie);
  EXPECT_TRUE(s_.anim("Run"));
  EXPECT_FALSE(s_.anim("Death"));
  EXPECT_EQ(s_.animator().currentStateName(), "Empty");
  s_.step();
  EXPECT_NEAR(p().tPlayer->position().x, pieceStart + 100.0f, 5.0f);  // back 200 units
  s_.steps(248);                                                      // 4.98 s after the revival
  EXPECT_TRUE(p()._IsUndie);
  s_.step();
  EXPECT_FALSE(p()._IsUndie);
}

// A character that died falling is revived on its feet, not where it fell.
TEST_F(PlayerActions, ARevivalAfterAFallStandsOnTheTrack) {
  s_.steps(260);
  ASSERT_TRUE(s_.stepUntil([&] { return p().fCurrentDistanceOnPath > 300.0f; }));
  engine::Vec3 fallen = p().tPlayer->position();
  fallen.y = -400.0f;
  p().tPlayer->setPosition(fallen);
  p().bInAir = true;
  p().fCurrentUpwardVelocity = -18.0f;
  p().Die(1);
  p().SaveMe();
  s_.step();
  EXPECT_FALSE(p().bInAir);
  EXPECT_NEAR(p().tPlayer->position().y, 4.0f, 1e-3);
}

// Even invulnerable, a character that falls far below the track crashes:
// nothing else would end its fall.
TEST_F(PlayerActions, AFallFarBelowTheTrackIsACrash) {
  s_.steps(260);
  p().ActiveUndie(true);
  recordedDeaths().clear();
  engine::Vec3 fallen = p().tPlayer->position();
  fallen.y = -390.0f;
  p().tPlayer->setPosition(fallen);
  p().bInAir = true;
  p().fCurrentHeight = fallen.y;
  p().fCurrentUpwardVelocity = -18.0f;
  ASSERT_TRUE(s_.stepUntil([&] { return !recordedDeaths().empty(); }));
  EXPECT_EQ(recordedDeaths(), std::vector<int>{1});
  EXPECT_LT(p().tPlayer->position().y, -400.0f);
}

TEST_F(PlayerActions, TheLocomotionBooleanIsIdleInAnIdleStretch) {
  p().IsIdleState = true;  // as the "IdleState" marker leaves it
  s_.animator().setBool("Run", false);
  s_.animator().setBool("Idle", true);
  p().TripPlayer();
  s_.steps(16);
  EXPECT_TRUE(s_.anim("Idle"));
  EXPECT_FALSE(s_.anim("Run"));
  s_.steps(10);
  EXPECT_EQ(s_.animator().currentStateName(), "Idle");
}

// Every boolean, state and figure part the character uses is in its
// animator controller: nothing is reported as unknown.
TEST_F(PlayerActions, TheAnimatorKnowsEverythingTheCharacterUses) {
  p().bJumpFlag = true;
  s_.steps(40);
  p().duckPlayer();
  s_.steps(40);
  p().SlidePlayer(StrafeDirection::left);
  p().strafePlayer(StrafeDirection::left);
  s_.steps(20);
  p().ActiveFly(true);
  s_.steps(20);
  p().ActiveFly(false);
  p().TripPlayer();
  s_.steps(20);
  p().Die(2);
  s_.steps(10);
  p().SaveMe();
  p().Die(1);
  s_.steps(10);
  p().DeathFalse();
  s_.steps(10);
  for (const std::string& line : s_.engine().log().lines()) {
    EXPECT_EQ(line.find("no parameter"), std::string::npos) << line;
    EXPECT_EQ(line.find("no state"), std::string::npos) << line;
    EXPECT_EQ(line.find("drives"), std::string::npos) << line;
    EXPECT_EQ(line.find("controller"), std::string::npos) << line;
  }
  EXPECT_EQ(s_.animator().currentStateName(), "Run");
}

TEST_F(PlayerActions, TheRunFreezesWhenTheRunStops) {
  s_.game->_GameState._GameActive = false;
  const Vec3 at = p().tPlayer->position();
  s_.steps(10);
  EXPECT_EQ(p().tPlayer->position(), at);
  p().OverGame();
  EXPECT_FALSE(p()._Active);
}

}  // namespace
