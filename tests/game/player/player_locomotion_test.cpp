// The character on the path: run start, the jump curve, the walk speed ramp,
// falling into a gap, and where the shadow and the probes go.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/input/input_system.h"
#include "game/core/GameController.h"
#include "game/player/PlayerControler.h"
#include "game/track/CheckPointsMain.h"
#include "game/track/DestroyByTime.h"
#include "player_scene.h"

namespace {

using engine::Vec3;

float rootY(const PlayerScene& s) { return s.player->tPlayer->position().y; }

TEST(PlayerRunStart, WaitsHalfASecondThenRunsOnThePathFromItsStart) {
  PlayerScene s;
  s.game->_GameState._GameActive = true;
  s.game->_GameState._IsDie = false;
  PlayerControler& p = *s.player;
  p._IsEvict = true;
  p._TurnDirection = StrafeDirection::left;
  p.StartGame();
  EXPECT_EQ(p.tPlayer->position(), Vec3(-106, 12, -6));
  s.steps(10);
  EXPECT_FALSE(p._Active);  // standing: no motion before the wait is over
  EXPECT_EQ(p.tPlayer->position(), Vec3(-106, 12, -6));
  ASSERT_TRUE(s.stepUntil([&] { return p._Active; }, 30));
  EXPECT_FALSE(p._IsEvict);
  EXPECT_EQ(p._TurnDirection, StrafeDirection::straight);
  EXPECT_TRUE(s.anim("Run"));
  s.step();
  EXPECT_NEAR(p.tPlayer->position().x, 0.0f, 0.5f);  // the start piece's path begins at x = 0
  EXPECT_FLOAT_EQ(rootY(s), 4.0f);                   // 4 above the ground
  EXPECT_NEAR(p.tPlayer->position().z, 0.0f, 1e-4);
  EXPECT_TRUE(p.bGroundhit);
  EXPECT_FLOAT_EQ(p.fContactPointY, 4.0f);
}

class JumpTest : public ::testing::Test {
protected:
  void SetUp() override {
    s_.startRun();
    s_.steps(30);
  }
  // Swipes up and runs to the step the character takes off in.
  void takeOff() {
    s_.input().script().swipe(engine::SwipeMotion::Up);
    ASSERT_TRUE(s_.stepUntil([&] { return s_.player->bInJump; }, 20));
  }
  PlayerScene s_;
};

TEST_F(JumpTest, RisesEighteenStepsTo30Point6AndLandsAfter36) {
  PlayerControler& p = *s_.player;
  takeOff();
  EXPECT_FLOAT_EQ(p.fCurrentHeight, 4.0f);  // the curve starts at the root's height
  float expected = 4.0f, velocity = 18.0f;
  for (int k = 1; k <= 36; ++k) {
    s_.step();
    velocity = std::max(velocity - 1.0f, -18.0f);
    expected += velocity * 0.2f;
    if (k < 36) {
      ASSERT_TRUE(p.bInAir) << k;
      EXPECT_NEAR(rootY(s_), expected, 1e-3) << k;
    }
    if (k == 18) {
      EXPECT_NEAR(rootY(s_), 34.6f, 1e-3);
    }
  }
  EXPECT_FALSE(p.bInAir);
  EXPECT_FALSE(p.bInJump);
  EXPECT_FLOAT_EQ(rootY(s_), 4.0f);
  EXPECT_TRUE(s_.anim("Run"));
  EXPECT_FALSE(s_.anim("Jump"));
}

TEST_F(JumpTest, AJumpCarriesFartherPerStepAndCyclesThreeAnimations) {
  PlayerControler& p = *s_.player;
  const char* animations[] = {"Jump", "Jump1", "Jump2", "Jump"};
  for (const char* name : animations) {
    takeOff();
    // In a jump the forward speed eases, at half the ground rate, toward
    // the walk speed times 50 / speed + 1.
    const float before = p.fCurrentForwardSpeed, walk = p.fCurrentWalkSpeed;
    s_.step();  // the first airborne step starts the air animation
    const float target = walk * 0.02f * (50.0f / walk + 1.0f);
    EXPECT_NEAR(p.fCurrentForwardSpeed, before + (target - before) * 0.02f, 1e-4) << name;
    EXPECT_TRUE(s_.anim(name)) << name;
    EXPECT_FALSE(s_.anim("Run"));
    ASSERT_TRUE(s_.stepUntil([&] { return !p.bInAir; }, 40));
    s_.step();
  }
}

TEST_F(JumpTest, AJumpSwipedInTheAirRunsOnLanding) {
  PlayerControler& p = *s_.player;
  takeOff();
  s_.steps(10);
  s_.input().script().swipe(engine::SwipeMotion::Up);
  s_.steps(6);
  EXPECT_TRUE(p.bDirectionQueueFlag);
  EXPECT_EQ(p.directionQueue, SwipeDirection::Jump);
  ASSERT_TRUE(s_.stepUntil([&] { return !p.bInAir; }, 40));
  s_.step();  // the queued jump is asked for in the frame after landing
  EXPECT_FALSE(p.bDirectionQueueFlag);
  ASSERT_TRUE(s_.stepUntil([&] { return p.bInJump; }, 2));
}

struct RampCase {
  float start;
  float end;  // the cap is tested before the addition
};

TEST(PlayerWalkSpeed, RampsByTwoAStepToTheCapTestedBeforeTheAddition) {
  for (const RampCase c : {RampCase{150, 230}, RampCase{151, 231}}) {
    PlayerSceneOptions o;
    o.startingWalkSpeed = c.start;
    PlayerScene s(o);
    s.startRun();
    PlayerControler& p = *s.player;
    float previous = p.fCurrentWalkSpeed;
    EXPECT_FLOAT_EQ(previous, c.start);
    for (int i = 0; i < 60; ++i) {
      s.step();
      const float gained = p.fCurrentWalkSpeed - previous;
      if (previous < 230.0f) EXPECT_NEAR(gained, 2.0f, 1e-3) << c.start << " step " << i;
      else EXPECT_EQ(gained, 0.0f) << c.start << " step " << i;
      EXPECT_EQ(p.fTempWalkSpeed, p.fCurrentWalkSpeed);
      previous = p.fCurrentWalkSpeed;
    }
    EXPECT_NEAR(p.fCurrentWalkSpeed, c.end, 1e-2) << c.start;
  }
}

TEST(PlayerWalkSpeed, FlyingHolds250AndTheEndOfTheFlightGivesTheSpeedBack) {
  PlayerScene s;
  s.startRun();
  PlayerControler& p = *s.player;
  s.steps(10);
  const float before = p.fCurrentWalkSpeed;
  p.ActiveFly(true);
  s.steps(20);
  EXPECT_EQ(p.fCurrentWalkSpeed, 250.0f);
  EXPECT_EQ(p.fTempWalkSpeed, before);
  p.ActiveFly(false);
  EXPECT_EQ(p.fCurrentWalkSpeed, before);
  EXPECT_TRUE(p._IsUndie);  // 5 s of invulnerability after a flight
}

TEST(PlayerGround, AGapHasNoGroundAndTheCharacterFallsWithoutEnd) {
  PlayerSceneOptions o;
  o.gap = Gap{300, 400};
  PlayerScene s(o);
  s.startRun();
  PlayerControler& p = *s.player;
  ASSERT_TRUE(s.stepUntil([&] { return p.tPlayer->position().x > 302.0f; }, 600));
  EXPECT_EQ(p.fContactPointY, -10000.0f);
  EXPECT_TRUE(p.bInAir);
  EXPECT_FALSE(p.bInJump);
  EXPECT_FLOAT_EQ(s.player->tBlobShadowPlane->position().y, -10000.0f - 4.0f + 0.7f);
  float y = rootY(s);
  for (int i = 0; i < 100; ++i) {  // on past the gap's end: no ground is found again
    s.step();
    const float drop = y - rootY(s);
    EXPECT_GE(drop, 0.0f);
    EXPECT_LE(drop, 3.6f + 1e-4f);  // at most 180 units a second
    y = rootY(s);
  }
  EXPECT_GT(p.tPlayer->position().x, 400.0f);
  EXPECT_LT(y, -200.0f);
  EXPECT_EQ(p.fCurrentUpwardVelocity, -18.0f);
}

TEST(PlayerGround, ShadowAndProbesFollowTheRoot) {
  PlayerScene s;
  s.startRun();
  s.steps(20);
  PlayerControler& p = *s.player;
  const Vec3 root = p.tPlayer->position();
  // On the ground (y 0) under the root, not 4.7 units up across the legs.
  EXPECT_FLOAT_EQ(p.tBlobShadowPlane->position().y, 0.7f);
  EXPECT_EQ(p.tFrontCollider->position(), root + Vec3(7, 0, 0));
  EXPECT_EQ(p.tPlayerSidesCollider->position(), root);
  EXPECT_NEAR(p.getCurrentPlayerRotation(), 0.0f, 1e-3);  // the path runs along +x
  // The look-ahead probes see what lies within 300 units in +x.
  EXPECT_EQ(p.hitLayerObstruct().collider, nullptr);
  engine::SceneObject* crate = s.addObstacle(root.x + 150, ElementType::SingleLaneObstacle);
  crate->transform().setPosition(crate->transform().position() + Vec3(0, -5, 0));  // down to the ground probe's line
  EXPECT_EQ(p.hitLayerObstruct().object(), crate);
  EXPECT_EQ(p.hitLayerNodeDie().collider, nullptr);
}

}  // namespace

namespace {

// The landing dust: a burst where the character lands, from a few copies
// lent in turn and never destroyed, so landings make nothing new.
class LandingDustTest : public ::testing::Test {
protected:
  CodeTemplate dust_{"LandingDust", [](engine::SceneObject& o) { o.addComponent<DestroyByTime>()->_TimeOut = 1; }};
  PlayerScene s_;

  std::vector<engine::SceneObject*> copies() {
    std::vector<engine::SceneObject*> out;
    for (engine::SceneObject* o : s_.scene().roots())
      if (o->name() == "LandingDust" && !o->isDestroyed()) out.push_back(o);
    return out;
  }
};

TEST_F(LandingDustTest, EachLandingBurstsTheNextOfAFewCopiesWhereTheCharacterLands) {
  PlayerControler& p = *s_.player;
  p._EffectDuck = &dust_;
  s_.startRun();
  s_.steps(30);
  std::vector<engine::SceneObject*> made;
  for (int landing = 0; landing < 5; ++landing) {
    s_.input().script().swipe(engine::SwipeMotion::Up);
    ASSERT_TRUE(s_.stepUntil([&] { return p.bInJump; }, 20));
    // The dust is placed from where the root stood as the landing step began.
    engine::Vec3 root;
    ASSERT_TRUE(s_.stepUntil(
        [&] {
          if (p.bInAir) root = p.tPlayer->position();
          return !p.bInAir;
        },
        60));
    if (made.empty()) made = copies();
    ASSERT_EQ(made.size(), 3u);
    engine::SceneObject* dust = made[landing % 3];
    EXPECT_TRUE(dust->activeSelf()) << landing;
    EXPECT_NEAR(dust->transform().position().x, root.x + 10.0f, 1e-3) << landing;
    EXPECT_NEAR(dust->transform().position().y, p.fContactPointY - 3.0f, 1e-3) << landing;
    s_.steps(75);  // a second and a half: a dust made afresh would be gone
    EXPECT_EQ(copies(), made) << landing;
  }
}

}  // namespace
