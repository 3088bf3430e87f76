#include "engine/math/quat.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/vector_ops.h"
#include "math_expect.h"

namespace engine {
namespace {

using math_expect::sameRotation;
using math_expect::vecNear;

struct EulerCase {
  Vec3 euler;  // pitch, yaw, roll
  Vec3 input;
  Vec3 expected;
};

void PrintTo(const EulerCase& c, std::ostream* os) {
  *os << "euler " << ::testing::PrintToString(c.euler) << " on " << ::testing::PrintToString(c.input);
}

class EulerConvention : public ::testing::TestWithParam<EulerCase> {};

// The conventions the track and the cameras are authored with: a camera at yaw
// 90 looks along the track (+x) with -z on its right, a pitch of 18 looks down.
TEST_P(EulerConvention, RotatesAxesAsAuthored) {
  const EulerCase& c = GetParam();
  EXPECT_TRUE(vecNear(Quat::fromEuler(c.euler) * c.input, c.expected));
}

const float kSin18 = std::sin(18.0f * 3.14159265f / 180.0f);
const float kCos18 = std::cos(18.0f * 3.14159265f / 180.0f);

INSTANTIATE_TEST_SUITE_P(Quat, EulerConvention,
                         ::testing::Values(EulerCase{{0, 90, 0}, Vec3::forward(), Vec3::right()},
                                           EulerCase{{0, 90, 0}, Vec3::right(), Vec3::back()},
                                           EulerCase{{0, 90, 0}, Vec3::up(), Vec3::up()},
                                           EulerCase{{0, -90, 0}, Vec3::forward(), Vec3::left()},
                                           EulerCase{{18, 0, 0}, Vec3::forward(), {0, -kSin18, kCos18}},
                                           EulerCase{{18, 0, 0}, Vec3::up(), {0, kCos18, kSin18}},
                                           EulerCase{{0, 0, 90}, Vec3::right(), Vec3::up()},
                                           // the game camera: looking along +x and down, right-hand side still -z
                                           EulerCase{{18, 90, 0}, Vec3::forward(), {kCos18, -kSin18, 0}},
                                           EulerCase{{18, 90, 0}, Vec3::right(), Vec3::back()}));

TEST(Quat, EulerAppliesRollThenPitchThenYaw) {
  const Vec3 probe{0.3f, -0.7f, 1.1f};
  const Vec3 angles[] = {{30, 50, 70}, {-20, 200, 45}, {80, -135, -10}, {10, 0, 90}};
  for (const Vec3 e : angles) {
    const Vec3 byHand = Quat::angleAxis(e.y, Vec3::up()) *
                        (Quat::angleAxis(e.x, Vec3::right()) * (Quat::angleAxis(e.z, Vec3::forward()) * probe));
    EXPECT_TRUE(vecNear(Quat::fromEuler(e) * probe, byHand)) << "euler " << e.x << " " << e.y << " " << e.z;
    // a different order gives a different answer, so the check above has teeth
    const Vec3 yawFirst = Quat::angleAxis(e.z, Vec3::forward()) *
                          (Quat::angleAxis(e.x, Vec3::right()) * (Quat::angleAxis(e.y, Vec3::up()) * probe));
    EXPECT_FALSE(vecNear(Quat::fromEuler(e) * probe, yawFirst, 1e-2f));
  }
}

TEST(Quat, CompositionRotatesByTheRightOperandFirst) {
  const Quat yaw = Quat::angleAxis(90, Vec3::up());
  const Quat pitch = Quat::angleAxis(90, Vec3::right());
  // pitch 90 sends forward down, and yaw leaves down alone
  EXPECT_TRUE(vecNear((yaw * pitch) * Vec3::forward(), Vec3::down()));
  // yaw 90 sends forward to right, and pitch leaves right alone
  EXPECT_TRUE(vecNear((pitch * yaw) * Vec3::forward(), Vec3::right()));
}

TEST(Quat, EulerRoundTripsWithAnglesWrappedIntoOneTurn) {
  const Vec3 angles[] = {{0, 0, 0},        {18, 90, 0},           {-18, 0, 0},     {45, -90, 30},
                         {-89, 10, 20},    {89.5f, 359.9f, 0.1f}, {10, 725, -400}, {330, 270, 180},
                         {-60, -181, 359}, {0, 180, 0},           {5, 0, 179.5f},  {70, 450, -90}};
  for (const Vec3 e : angles) {
    const Vec3 back = Quat::fromEuler(e).toEuler();
    for (float v : {back.x, back.y, back.z}) {
      EXPECT_GE(v, 0.0f);
      EXPECT_LT(v, 360.0f);
    }
    EXPECT_NEAR(deltaAngle(back.x, e.x), 0.0f, 0.01f) << e.x << " " << e.y << " " << e.z;
    EXPECT_NEAR(deltaAngle(back.y, e.y), 0.0f, 0.01f) << e.x << " " << e.y << " " << e.z;
    EXPECT_NEAR(deltaAngle(back.z, e.z), 0.0f, 0.01f) << e.x << " " << e.y << " " << e.z;
  }
}

TEST(Quat, EulerAtThePolesStillRebuildsTheRotation) {
  const Vec3 poles[] = {{90, 30, 20}, {-90, 10, 50}, {270, 0, 0}, {90, 0, 0}, {89.9999f, 40, 80}};
  for (const Vec3 e : poles) {
    const Quat q = Quat::fromEuler(e);
    const Vec3 back = q.toEuler();
    for (float v : {back.x, back.y, back.z}) {
      ASSERT_FALSE(std::isnan(v));
      EXPECT_FALSE(std::signbit(v));  // no "-0" in what the console prints
      EXPECT_LT(v, 360.0f);
    }
    EXPECT_TRUE(sameRotation(Quat::fromEuler(back), q, 0.05f)) << e.x << " " << e.y << " " << e.z;
  }
  // exactly at a pole yaw and roll are one freedom, and yaw takes all of it:
  // looking straight down yaw - roll is what counts, straight up yaw + roll
  struct Pole {
    Vec3 euler;
    float yaw;
  };
  for (const Pole p : {Pole{{90, 30, 20}, 10}, Pole{{-90, 10, 50}, 60}, Pole{{90, 0, 0}, 0}}) {
    const Vec3 back = Quat::fromEuler(p.euler).toEuler();
    EXPECT_NEAR(deltaAngle(back.z, 0), 0.0f, 1e-3f);
    EXPECT_NEAR(deltaAngle(back.y, p.yaw), 0.0f, 1e-2f);
  }
}

TEST(Quat, LookRotationFacesTheGivenDirection) {
  const Vec3 directions[] = {{1, 0, 0}, {0, 0, -1}, {3, -1, 2}, {-1, 0.2f, -0.1f}, {0, -1, 0}, {0, 5, 0}, {0, 0, 1}};
  for (const Vec3 d : directions) {
    const Quat q = Quat::lookRotation(d);
    EXPECT_TRUE(vecNear(q * Vec3::forward(), normalized(d))) << d.x << " " << d.y << " " << d.z;
    EXPECT_NEAR(std::sqrt(dot(q, q)), 1.0f, 1e-5f);
    if (std::fabs(normalized(d).y) < 0.99f) {
      // up stays in the vertical plane of the view, so nothing is rolled
      EXPECT_NEAR((q * Vec3::right()).y, 0.0f, 1e-5f);
      EXPECT_GT((q * Vec3::up()).y, 0.0f);
    }
  }
  // along +x: the track direction, with -z on the right, as yaw 90 has it
  EXPECT_TRUE(sameRotation(Quat::lookRotation(Vec3::right()), Quat::fromEuler({0, 90, 0})));
}

TEST(Quat, FromToRotationTurnsOneDirectionOntoAnother) {
  const Vec3 pairs[][2] = {{{1, 0, 0}, {0, 0, 1}},
                           {{0, 2, 0}, {1, 1, 0}},
                           {{1, 0, 0}, {-1, 0, 0}},
                           {{0, 0, 1}, {0, 0, -3}},
                           {{1, 2, 3}, {1, 2, 3}}};
  for (const auto& p : pairs) {
    const Quat q = Quat::fromToRotation(p[0], p[1]);
    EXPECT_TRUE(vecNear(q * normalized(p[0]), normalized(p[1])));
  }
}

TEST(Quat, InverseAngleAndSlerp) {
  const Quat a = Quat::fromEuler({10, 20, 30});
  const Quat b = Quat::fromEuler({-40, 100, 5});
  EXPECT_TRUE(sameRotation(a * inverse(a), Quat::identity(), 1e-3f));
  EXPECT_NEAR(angle(Quat::identity(), Quat::angleAxis(70, {1, 2, 3})), 70.0f, 1e-3f);
  // q and -q are one rotation: the angle between them is zero, slerp takes the short arc
  const Quat minusB{-b.x, -b.y, -b.z, -b.w};
  EXPECT_NEAR(angle(b, minusB), 0.0f, 1e-3f);
  const Quat half = slerp(a, minusB, 0.5f);
  EXPECT_NEAR(angle(a, half), angle(a, b) / 2, 1e-2f);
  EXPECT_NEAR(angle(half, b), angle(a, b) / 2, 1e-2f);
  EXPECT_TRUE(sameRotation(slerp(a, b, 1.7f), b));
  EXPECT_TRUE(sameRotation(slerp(a, b, -1.0f), a));
}

// A turn by zero degrees, of either sign, is the sine and cosine formula's
// own result to the bit: a -0 stays -0 in the vector part.
TEST(QuatTest, AZeroTurnKeepsTheSignOfItsZero) {
  auto sameBits = [](Quat a, Quat b) {
    const float as[] = {a.x, a.y, a.z, a.w}, bs[] = {b.x, b.y, b.z, b.w};
    for (int i = 0; i < 4; ++i)
      if (as[i] != bs[i] || std::signbit(as[i]) != std::signbit(bs[i])) return false;
    return true;
  };
  for (const float degrees : {0.0f, -0.0f})
    for (const Vec3 axis : {Vec3::up(), Vec3::right(), Vec3{1, -2, 3}}) {
      const Vec3 n = normalized(axis);
      const double half = 0.5 * degrees * (3.14159265358979323846 / 180.0);
      const auto s = static_cast<float>(std::sin(half));
      const Quat expected{n.x * s, n.y * s, n.z * s, static_cast<float>(std::cos(half))};
      EXPECT_TRUE(sameBits(Quat::angleAxis(degrees, axis), expected)) << degrees << " about " << axis.x;
    }
}

}  // namespace
}  // namespace engine
