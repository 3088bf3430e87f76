/*
 * Pins down the scalar, vector and rotation helpers for conversion, interpolation, stepping,
 * damping and angle wrapping. The stepping and damping tests call a helper in a loop, feed each
 * result back in as the next start, and check the way there as well as the end. smoothDamp also
 * carries a velocity between calls, which the caller holds and the helper rewrites. One table of
 * damping cases serves two tests, one of which replaces the velocities with zero.
 */
#include "engine/math/vector_ops.h"

#include <gtest/gtest.h>

#include <cmath>

#include "math_expect.h"

namespace engine {
namespace {

using math_expect::sameRotation;
using math_expect::vecNear;

TEST(VectorOps, DegreeConversionUsesTheGamesFactor) {
  EXPECT_FLOAT_EQ(radiansToDegrees(1.0f), 57.3f);
  EXPECT_FLOAT_EQ(degreesToRadians(57.3f), 1.0f);
  // deliberately not 180/pi: a half turn of pi radians is a little more than 180
  EXPECT_NEAR(radiansToDegrees(3.14159265f), 180.01f, 0.01f);
}

TEST(VectorOps, LerpClampsTAndLerpUnclampedDoesNot) {
  struct Case {
    float t, clamped, unclamped;
  };
  const Case cases[] = {{-0.5f, 10, 5}, {0, 10, 10}, {0.25f, 12.5f, 12.5f}, {1, 20, 20}, {1.5f, 20, 25}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(lerp(10.0f, 20.0f, c.t), c.clamped) << "t " << c.t;
    EXPECT_FLOAT_EQ(lerpUnclamped(10.0f, 20.0f, c.t), c.unclamped) << "t " << c.t;
    // The vector's answer is derived from the scalar one: y runs from 0 to 4 while the scalar runs
    // from 10 to 20, so t 0.25 gives (12.5 - 10) * 0.4 = 1. z is the scalar negated.
    EXPECT_TRUE(
        vecNear(lerp(Vec3{10, 0, -10}, Vec3{20, 4, -20}, c.t), {c.clamped, (c.clamped - 10) * 0.4f, -c.clamped}));
  }
  EXPECT_EQ(clamp01(-3.0f), 0.0f);
  EXPECT_EQ(clamp01(0.4f), 0.4f);
  EXPECT_EQ(clamp01(7.0f), 1.0f);
}

TEST(VectorOps, StepTowardNeverPassesAndLandsExactly) {
  struct Case {
    Vec3 from, to;
    float maxDelta;
  };
  // The second way is sqrt(12 * 12 + 30 * 30) = 32.3 long, so four steps of 7.5 leave 2.3 and the
  // fifth has to land. The third has a step far longer than the way.
  const Case cases[] = {{{0, 0, 0}, {10, 0, 0}, 3},
                        {{5, 4, -15}, {-7, 4, 15}, 7.5f},
                        {{1, 2, 3}, {1, 2, 3.1f}, 100},
                        {{0, 0, 0}, {0.3f, 0.3f, 0.3f}, 0.1f}};
  for (const Case& c : cases) {
    Vec3 p = c.from;
    float prev = distance(p, c.to);
    // The loop ends on exact equality. The cap of 100 keeps a helper that only creeps closer from
    // hanging the test, and the comparison after the loop then fails.
    for (int i = 0; i < 100 && p != c.to; ++i) {
      p = stepToward(p, c.to, c.maxDelta);
      const float now = distance(p, c.to);
      EXPECT_LE(now, prev);
      EXPECT_LE(distance(p, c.from), distance(c.from, c.to) + 1e-4f);  // still between them
      prev = now;
    }
    EXPECT_EQ(p, c.to);  // exactly, not merely near
    float f = c.from.x;
    for (int i = 0; i < 100 && f != c.to.x; ++i) {
      const float next = stepToward(f, c.to.x, c.maxDelta);
      EXPECT_LE(std::fabs(c.to.x - next), std::fabs(c.to.x - f));
      f = next;
    }
    EXPECT_EQ(f, c.to.x);
  }
}

TEST(VectorOps, StepTowardWithANegativeDeltaMovesAway) {
  EXPECT_FLOAT_EQ(stepToward(5.0f, 10.0f, -2.0f), 3.0f);
  EXPECT_TRUE(vecNear(stepToward(Vec3{0, 0, 0}, Vec3{0, 0, 10}, -1), {0, 0, -1}));
}

TEST(VectorOps, TurnTowardTurnsByAtMostTheStepThenLands) {
  const Quat from = Quat::fromEuler({0, 0, 0});
  const Quat to = Quat::fromEuler({20, 90, 10});
  const float total = angle(from, to);
  Quat q = from;
  int steps = 0;
  while (q != to && steps < 100) {
    const Quat next = turnToward(q, to, 15);
    EXPECT_LE(angle(q, next), 15.0f + 1e-3f);
    EXPECT_LT(angle(next, to), angle(q, to));
    q = next;
    ++steps;
  }
  EXPECT_EQ(q, to);
  // Each step but the last has to turn the full 15 degrees, or the count would exceed the total
  // rounded up to whole steps.
  EXPECT_EQ(steps, static_cast<int>(std::ceil(total / 15)));
  EXPECT_EQ(turnToward(from, to, 1000), to);
  // the short way round: 350 degrees of yaw is 10 the other way
  const Quat near = turnToward(from, Quat::fromEuler({0, 350, 0}), 4);
  EXPECT_TRUE(sameRotation(near, Quat::fromEuler({0, -4, 0})));
}

struct DampCase {
  float current, target, velocity, smoothTime, dt;
};

const DampCase kDampCases[] = {{0, 100, 0, 0.3f, 1 / 60.0f}, {50, -20, 0, 0.05f, 0.1f},
                               {0, 10, 80, 0.2f, 1 / 30.0f},                            // already rushing toward it
                               {0, 10, -30, 0.5f, 0.02f},                               // moving away at first
                               {0, 10, 1000, 0.2f, 0.1f},                               // flung at it: would pass it
                               {0, -10, -1000, 0.2f, 0.1f},  {3, 4, 0, 0, 1 / 60.0f}};  // smooth time clamped, not 0

TEST(VectorOps, SmoothDampNeverOvershoots) {
  for (const DampCase& c : kDampCases) {
    float x = c.current;
    float v = c.velocity;
    Vec3 xv{c.current, -c.current, 0};
    Vec3 vv{c.velocity, -c.velocity, 0};
    const Vec3 target{c.target, -c.target, 0};
    // Holds the sign of the starting gap. The product checked below turns negative once x is past
    // the target: going from 0 to 100, an x of 101 would give (100 - 101) * 100 = -100.
    const float side = c.target - c.current;
    // At the shortest dt, 1/60, this covers 10 seconds, many times the longest smooth time of 0.5,
    // so the value must have settled by the end.
    for (int i = 0; i < 600; ++i) {
      x = smoothDamp(x, c.target, v, c.smoothTime, c.dt);
      ASSERT_GE((c.target - x) * side, 0.0f) << "step " << i << " from " << c.current;
      xv = smoothDamp(xv, target, vv, c.smoothTime, c.dt);
      // The same check in space: the dot product of the remaining gap with the starting gap goes
      // negative once the point is beyond the target.
      ASSERT_GE(dot(target - xv, target - Vec3{c.current, -c.current, 0}), 0.0f) << "step " << i;
    }
    EXPECT_NEAR(x, c.target, 1e-3f);
    EXPECT_TRUE(vecNear(xv, target, 1e-3f));
  }
}

TEST(VectorOps, SmoothDampFromRestMatchesTheClosedForm) {
  for (const DampCase& c : kDampCases) {
    // Starting at rest removes the velocity term and leaves gap * (1 + x) * e. For the first case
    // omega is 6.67, x 0.111 and e 0.895, so the result is about 0.56.
    float v = 0;
    const float result = smoothDamp(c.current, c.target, v, c.smoothTime, c.dt);
    const float omega = 2 / std::fmax(c.smoothTime, 0.0001f);
    const float x = omega * c.dt;
    const float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float expected = c.target + (c.current - c.target) * (1 + x) * e;
    EXPECT_NEAR(result, expected, 1e-4f * std::fmax(1.0f, std::fabs(c.target)));
    Vec3 vv{};
    const Vec3 r3 = smoothDamp(Vec3{0, c.current, 0}, Vec3{0, c.target, 0}, vv, c.smoothTime, c.dt);
    EXPECT_NEAR(r3.y, expected, 1e-4f * std::fmax(1.0f, std::fabs(c.target)));
  }
}

TEST(VectorOps, SmoothDampStopsOnTheTargetInsteadOfPassingIt) {
  float v = 1000;
  EXPECT_EQ(smoothDamp(0.0f, 10.0f, v, 0.2f, 0.1f), 10.0f);
  // The velocity has to be cleared as well, or the next call would set off from the target at the
  // old speed.
  EXPECT_EQ(v, 0.0f);
  Vec3 vv{0, 0, -1000};
  EXPECT_EQ(smoothDamp(Vec3::zero(), Vec3{0, 0, -10}, vv, 0.2f, 0.1f), (Vec3{0, 0, -10}));
  EXPECT_EQ(vv, Vec3::zero());
}

TEST(VectorOps, SmoothDampRespectsMaxSpeed) {
  float v = 0;
  float x = 0;
  for (int i = 0; i < 10; ++i) {
    const float next = smoothDamp(x, 1000.0f, v, 1.0f, 0.1f, 5.0f);
    EXPECT_LE(next - x, 5.0f * 0.1f + 1e-4f);
    x = next;
  }
  EXPECT_GT(x, 0.0f);
}

TEST(VectorOps, AnglesTakeTheShortWayRound) {
  struct Case {
    float a, b, delta;
  };
  // A half turn gives +180 both ways, so results lie above -180 and up to 180 inclusive. From 0 to
  // -190 wraps up by 360 to 170.
  const Case cases[] = {{0, 90, 90},   {350, 10, 20},  {10, 350, -20},        {0, 180, 180},
                        {180, 0, 180}, {-720, 30, 30}, {45, 45 + 360 * 3, 0}, {0, -190, 170}};
  for (const Case& c : cases) EXPECT_NEAR(deltaAngle(c.a, c.b), c.delta, 1e-3f) << c.a << " " << c.b;

  EXPECT_NEAR(repeat(370, 360), 10, 1e-4f);
  EXPECT_NEAR(repeat(-10, 360), 350, 1e-4f);
  // In float, -1e-8 + 360 rounds to 360, which lies outside the half-open range, so this input has
  // to come out as 0.
  EXPECT_EQ(repeat(-1e-8f, 360), 0.0f);  // never 360 itself
  EXPECT_NEAR(repeat(7.5f, 2.5f), 0.0f, 1e-5f);

  EXPECT_NEAR(lerpAngle(350, 10, 0.5f), 360, 1e-3f);
  EXPECT_NEAR(lerpAngle(350, 10, 2.0f), 370, 1e-3f);  // t clamped: lands on 10 (+360)
  EXPECT_NEAR(moveTowardsAngle(350, 10, 5), 355, 1e-3f);
  // The step of 30 exceeds the 20 degrees left, so the target comes back as it was given, 10 and
  // not 370.
  EXPECT_EQ(moveTowardsAngle(350, 10, 30), 10.0f);
}

TEST(VectorOps, ApproximatelyForgivesRoundingOnly) {
  float tenth = 0;
  for (int i = 0; i < 10; ++i) tenth += 0.1f;
  EXPECT_NE(tenth, 1.0f);
  EXPECT_TRUE(approximately(tenth, 1.0f));
  EXPECT_TRUE(approximately(1e-8f, 0.0f));
  // The tolerance grows with the operands: 0.05 apart passes at 100000, while 0.001 apart at 1
  // does not.
  EXPECT_TRUE(approximately(100000.0f, 100000.05f));
  EXPECT_FALSE(approximately(1.0f, 1.001f));
  EXPECT_FALSE(approximately(0.0f, 1e-4f));
}

}  // namespace
}  // namespace engine
