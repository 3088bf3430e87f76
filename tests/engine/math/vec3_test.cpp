/*
 * Checks the arithmetic, handedness and normalizing of Vec3, with a few Vec2 cases alongside.
 * Exact comparison is used where the chosen inputs give exact results, and a tolerance where a
 * square root or a division may round. The tests share no state, so they can run in any order.
 */
#include "engine/math/vec3.h"

#include <gtest/gtest.h>

#include "engine/math/vec2.h"
#include "math_expect.h"

namespace engine {
namespace {

using math_expect::vecNear;

// In the left-handed world the plain cross-product formula pairs the named
// axes by the left-hand rule; the basis helpers and lookRotation rely on it.
TEST(Vec3, CrossOfNamedAxesFollowsTheLeftHandRule) {
  EXPECT_EQ(cross(Vec3::up(), Vec3::forward()), Vec3::right());
  EXPECT_EQ(cross(Vec3::forward(), Vec3::right()), Vec3::up());
  EXPECT_EQ(cross(Vec3::right(), Vec3::up()), Vec3::forward());
  EXPECT_EQ(cross(Vec3::forward(), Vec3::up()), Vec3::left());
}

TEST(Vec3, NormalizedKeepsDirectionAndLeavesZeroAlone) {
  EXPECT_TRUE(vecNear(normalized(Vec3{3, 0, -4}), {0.6f, 0, -0.8f}, 1e-6f));
  // The squares are around 1e-40, below the smallest normal float, so a length summed in plain
  // floats would lose most of its digits. The result must still have unit length.
  EXPECT_NEAR(length(normalized(Vec3{1e-20f, 2e-20f, 0})), 1.0f, 1e-5f);
  EXPECT_EQ(normalized(Vec3::zero()), Vec3::zero());
  EXPECT_EQ(normalized(Vec2{}), Vec2{});
  EXPECT_NEAR(length(normalized(Vec2{-5, 12})), 1.0f, 1e-6f);
}

TEST(Vec3, ArithmeticAndMeasures) {
  const Vec3 a{1, 2, 3};
  const Vec3 b{-4, 0.5f, 2};
  EXPECT_EQ(a + b, (Vec3{-3, 2.5f, 5}));
  EXPECT_EQ(a - b, (Vec3{5, 1.5f, 1}));
  EXPECT_EQ(-a, (Vec3{-1, -2, -3}));
  EXPECT_EQ(2.0f * a, a * 2.0f);
  EXPECT_EQ(a / 2.0f, (Vec3{0.5f, 1, 1.5f}));
  EXPECT_EQ(scale(a, b), (Vec3{-4, 1, 6}));
  EXPECT_FLOAT_EQ(dot(a, b), 3.0f);
  EXPECT_FLOAT_EQ(sqrLength(a), 14.0f);
  EXPECT_FLOAT_EQ(distance(Vec3{1, 1, 1}, Vec3{1, 4, 5}), 5.0f);
  Vec3 c = a;
  c += b;
  EXPECT_EQ(c, a + b);
  EXPECT_NE(c, a);
  EXPECT_FLOAT_EQ(cross(Vec2{1, 0}, Vec2{0, 1}), 1.0f);
}

}  // namespace
}  // namespace engine
