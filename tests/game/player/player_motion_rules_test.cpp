// The arithmetic of the character's physics step, without a scene: the
// forward speed, the walk speed ramp, the jump and dive curves and the
// lateral offset; and the offset without swipe controls, in a scene.
#include <gtest/gtest.h>

#include "game/player/PlayerControler.h"
#include "player_scene.h"

namespace {

using engine::Vec2;

// Seconds in one physics step. The expected values in the tables are worked out for it: at 100 a
// second the walk speed gains 2 a step, and a velocity of 17 lifts a jump by 3.4.
constexpr float kStep = 0.02f;

TEST(PlayerForwardSpeed, EasesTowardTheWalkSpeedAndFartherInAJump) {
  // A step moves the speed toward walk x fdt by the share fdt x acceleration. In a jump that
  // target is also multiplied by 50 / walk + 1, which is 4/3 at 150 and 1.2 at 250.
  struct Case {
    const char* name;
    float speed, walk;
    // Two separate inputs: being in the air halves the easing rate, while only a jump stretches
    // the target. A plain fall is in the air but not in a jump.
    bool inAir, inJump;
    // The factor comes back in every case, even on the ground where it is not applied, so the
    // table gives it there too.
    float fdt, acceleration, factor, expected;
  };
  const Case cases[] = {
      // Target 150 x 0.02 = 3, eased by 0.02 x 2.
      {"from a standstill on the ground", 0.0f, 150.0f, false, false, kStep, 2.0f, 4.0f / 3.0f, 0.12f},
      {"in the air it eases half as fast", 0.0f, 150.0f, true, false, kStep, 1.0f, 4.0f / 3.0f, 0.06f},
      {"a jump aims a third farther at 150", 0.0f, 150.0f, true, true, kStep, 1.0f, 4.0f / 3.0f, 0.08f},
      {"at its target it stays", 3.0f, 150.0f, false, false, kStep, 2.0f, 4.0f / 3.0f, 3.0f},
      {"the factor shrinks as the walk speeds up", 0.0f, 250.0f, true, true, kStep, 1.0f, 1.2f, 0.12f},
      {"a long step reaches the target at once", 1.0f, 150.0f, false, false, 1.0f, 2.0f, 4.0f / 3.0f, 150.0f},
  };
  for (const Case& c : cases) {
    // In the long-step case the share would be 1 x 2 = 2. It has to be held to 1, or the speed
    // would overshoot from 1 to 299 instead of stopping at 150.
    const PlayerControler::ForwardStep s = PlayerControler::forwardSpeedStep(c.speed, c.walk, c.inAir, c.inJump, c.fdt);
    EXPECT_FLOAT_EQ(s.acceleration, c.acceleration) << c.name;
    EXPECT_FLOAT_EQ(s.jumpFactor, c.factor) << c.name;
    EXPECT_NEAR(s.forwardSpeed, c.expected, 1e-5) << c.name;
  }
}

TEST(PlayerWalkSpeed, RampsToItsCapAndFlightHoldsItsOwn) {
  struct Case {
    const char* name;
    // The remembered speed follows the walk speed while that ramps. At the cap or in flight it is
    // left alone, so a flight can give back the speed it started from.
    float walk, remembered;
    bool flying;
    float expectedWalk, expectedRemembered;
  };
  // A speed just under the cap still takes the full gain, so 229.5 ends at 231.5. The result may
  // therefore pass 230, but by less than one step's gain.
  const Case cases[] = {
      {"gains 100 a second", 150.0f, 150.0f, false, 152.0f, 152.0f},
      {"the cap is tested before the gain", 229.5f, 229.5f, false, 231.5f, 231.5f},
      {"at the cap it stays", 230.0f, 200.0f, false, 230.0f, 200.0f},
      {"past the cap it stays", 231.5f, 231.5f, false, 231.5f, 231.5f},
      {"a flight runs at 250, the speed before it kept", 180.0f, 180.0f, true, 250.0f, 180.0f},
  };
  for (const Case& c : cases) {
    const PlayerControler::WalkStep s =
        PlayerControler::walkSpeedStep(c.walk, c.remembered, 230.0f, 100.0f, c.flying, kStep);
    EXPECT_FLOAT_EQ(s.walkSpeed, c.expectedWalk) << c.name;
    EXPECT_FLOAT_EQ(s.rememberedSpeed, c.expectedRemembered) << c.name;
  }
}

// The gap of 80 closes at 2 a step, hence 40 steps. Falling short of the cap by a rounding error
// would add a 41st step and end near 232.
TEST(PlayerWalkSpeed, ReachesTheCapFrom150InFortySteps) {
  PlayerControler::WalkStep s{150.0f, 150.0f};
  int steps = 0;
  // Both returned fields are fed into the next step. The bound of 100 makes a ramp that never
  // reaches the cap fail the count below rather than hang.
  for (; s.walkSpeed < 230.0f && steps < 100; ++steps)
    s = PlayerControler::walkSpeedStep(s.walkSpeed, s.rememberedSpeed, 230.0f, 100.0f, false, kStep);
  EXPECT_EQ(steps, 40);
  EXPECT_FLOAT_EQ(s.walkSpeed, 230.0f);
}

TEST(PlayerAirStep, OneStepOfAJumpOrADive) {
  using Step = PlayerControler::AirStep (*)(float, float, float, float, float);
  struct Case {
    const char* name;
    // The jump and the dive share one signature, so one table can drive both through this pointer.
    Step step;
    // The contact is the height at which the root stands on the ground; -10000 means there is none
    // below.
    float velocity, height, contact;
    PlayerControler::AirStep expected;
  };
  // A jump first lowers the velocity by 1, no further than minus the push, then moves by velocity
  // x 0.2. A dive takes the full downward velocity at once but moves by velocity x 0.02, so 30
  // becomes 29.64.
  const Step jump = &PlayerControler::jumpStep, dive = &PlayerControler::diveStep;
  const Case cases[] = {
      {"a jump's first step", jump, 18.0f, 4.0f, 4.0f, {17.0f, 7.4f, false}},
      {"a fall is held to the push", jump, -18.0f, 50.0f, 4.0f, {-18.0f, 46.4f, false}},
      {"over a gap there is no landing", jump, -18.0f, 50.0f, -10000.0f, {-18.0f, 46.4f, false}},
      {"below the ground it lands on it", jump, -18.0f, 5.0f, 4.0f, {-18.0f, 4.0f, true}},
      // Rounding must not land a jump that is back at its take-off height.
      {"back at the take-off height it is still up", jump, 0.0f, 4.2f, 4.0f, {-1.0f, 4.0f, false}},
      {"a dive is pulled down at once", dive, 0.0f, 30.0f, 4.0f, {-18.0f, 29.64f, false}},
      {"a dive moves 18 a second, not 180", dive, -18.0f, 10.0f, 4.0f, {-18.0f, 9.64f, false}},
      {"a dive lands at or below the ground", dive, -18.0f, 4.2f, 4.0f, {-18.0f, 4.0f, true}},
  };
  for (const Case& c : cases) {
    const PlayerControler::AirStep s = c.step(c.velocity, c.height, c.contact, 18.0f, kStep);
    // Landing replaces only the height, with the contact's. The downward velocity is returned as
    // it was, so the landed cases still expect -18.
    EXPECT_FLOAT_EQ(s.upwardVelocity, c.expected.upwardVelocity) << c.name;
    EXPECT_NEAR(s.height, c.expected.height, 1e-4) << c.name;
    EXPECT_EQ(s.landed, c.expected.landed) << c.name;
  }
}

// The velocities 17 down to 0 sum to 153, and 153 x 0.2 = 30.6 above the start at 4 gives the peak
// of 34.6. After step 35 the sum is back to zero and the height is 4 again, which does not count
// as landed; step 36 goes below it and lands.
TEST(PlayerAirStep, AJumpOverFlatGroundPeaksAfter18StepsAndLandsOnThe36th) {
  PlayerControler::AirStep s{18.0f, 4.0f, false};
  int steps = 0;
  float peak = s.height;
  while (!s.landed && steps < 100) {
    s = PlayerControler::jumpStep(s.upwardVelocity, s.height, 4.0f, 18.0f, kStep);
    ++steps;
    // Sampled at step 18, where the velocity has just reached 0, rather than tracked as a maximum.
    if (steps == 18) peak = s.height;
  }
  EXPECT_EQ(steps, 36);
  EXPECT_NEAR(peak, 34.6f, 1e-3);
  EXPECT_FLOAT_EQ(s.height, 4.0f);
}

// The tilt is negated and then clamped to the bound on either side, so 20 asks for -15 and not
// -20.
TEST(PlayerLateralOffset, TheTiltAsksForTheOppositeOffsetWithinTheBound) {
  struct Case {
    float tilt, expected;
  };
  const Case cases[] = {{0.0f, 0.0f}, {5.0f, -5.0f}, {-5.0f, 5.0f}, {20.0f, -15.0f}, {-20.0f, 15.0f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(PlayerControler::tiltOffset(c.tilt, 15.0f), c.expected) << c.tilt;
}

TEST(PlayerLateralOffset, WithoutSwipeControlsItIsEasedTwiceAStep) {
  struct Case {
    const char* name;
    // The direction times -40 is the offset aimed for, so right is negative. The forward speed is
    // the distance covered in one step, and 0.05 of it is the share of the gap closed by each
    // easing. That share stops at 1, which is why 25 (a share of 1.25) lands exactly on the lane.
    float offset, direction, forwardSpeed, expected;
  };
  const Case cases[] = {
      // t = 3 x 0.05 = 0.15: the gap of 40 shrinks to 0.85^2 of itself.
      {"toward the right lane", 0.0f, 1.0f, 3.0f, -40.0f * (1.0f - 0.85f * 0.85f)},
      {"toward the left lane", 0.0f, -1.0f, 3.0f, 40.0f * (1.0f - 0.85f * 0.85f)},
      {"back to the middle", 10.0f, 0.0f, 3.0f, 10.0f * 0.85f * 0.85f},
      {"standing still it stays", 7.0f, 1.0f, 0.0f, 7.0f},
      {"fast enough it snaps to the lane", 7.0f, 1.0f, 25.0f, -40.0f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(PlayerControler::strafeOffset(c.offset, c.direction, c.forwardSpeed), c.expected, 1e-4) << c.name;
}

TEST(PlayerLateralOffset, IsMeasuredToTheLeftOfThePath) {
  struct Case {
    const char* name;
    // The second component is the world's z. Left of a path along +x is therefore +y here, and
    // left of one along +z is -x.
    Vec2 direction, expected;
  };
  // The path's heading is turned by 90 / 57.3 radians, a hair short of a
  // right angle, so the axis leans a ten-thousandth along the path.
  const Case cases[] = {
      {"a path along +x", {1.0f, 0.0f}, {10.0f, 7.0f}},
      {"its length does not matter", {3.0f, 0.0f}, {10.0f, 7.0f}},
      {"a path along +z", {0.0f, 1.0f}, {5.0f, 2.0f}},
      {"a path along -x", {-1.0f, 0.0f}, {10.0f, -3.0f}},
  };
  for (const Case& c : cases) {
    const Vec2 at = PlayerControler::besidePath({10.0f, 2.0f}, c.direction, 5.0f);
    // The slight lean of the axis shifts an offset of 5 by about 0.0006 along the path, so a
    // tolerance much tighter than this would fail.
    EXPECT_NEAR(at.x, c.expected.x, 1e-3) << c.name;
    EXPECT_NEAR(at.y, c.expected.y, 1e-3) << c.name;
  }
}

// Without swipe controls the strafe direction handed in (the tilt value, in
// the physics step) picks a lane 40 units aside and the character eases
// onto it; with them, the same tilt value would ask for -0.25.
TEST(PlayerLateralOffset, WithoutSwipeControlsTheCharacterEasesOntoALane) {
  PlayerScene s;
  s.startRun();
  s.steps(30);
  PlayerControler& p = *s.player;
  p.bControlsEnabled = false;  // the tilt value stays as set
  p.swipeControlsEnabled = false;
  // The direction scales the lane distance, so 0.25 aims for -40 x 0.25 = -10 and not for a whole
  // lane.
  p._DistanceForward = 0.25f;
  for (int k = 0; k < 5; ++k) {
    const float before = p.fHorizontalDistance;
    s.step();
    // The forward speed is read after the step, so this also requires the step to update that
    // speed before it eases the offset.
    EXPECT_FLOAT_EQ(p.fHorizontalDistance, PlayerControler::strafeOffset(before, 0.25f, p.fCurrentForwardSpeed)) << k;
  }
  // At 3 units a step each step leaves about 0.72 of the gap, so after 60 more nothing measurable
  // remains.
  s.steps(60);
  EXPECT_NEAR(p.fHorizontalDistance, -10.0f, 1e-3);
  EXPECT_NEAR(p.tPlayer->position().z, -10.0f, 1e-2);  // the path runs along z = 0
}

}  // namespace
