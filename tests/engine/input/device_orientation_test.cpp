// The browser's orientation angles as the gravity the accelerometer input
// reads, in the device's axes: the same readings an SDL accelerometer gives.
#include "engine/input/device_orientation.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace engine;

struct OrientationCase {
  const char* name;
  double beta, gamma;
  Vec3 gravity;
};

class Orientation : public ::testing::TestWithParam<OrientationCase> {};

TEST_P(Orientation, GivesGravityInTheDevicesAxes) {
  const OrientationCase& c = GetParam();
  const Vec3 g = DeviceOrientation{c.beta, c.gamma}.gravity();
  EXPECT_NEAR(g.x, c.gravity.x, 1e-5f);
  EXPECT_NEAR(g.y, c.gravity.y, 1e-5f);
  EXPECT_NEAR(g.z, c.gravity.z, 1e-5f);
  EXPECT_NEAR(length(g), 1.0f, 1e-5f);
}

const float kHalfRoot3 = std::sqrt(3.0f) / 2.0f, kHalfRoot2 = std::sqrt(2.0f) / 2.0f;

INSTANTIATE_TEST_SUITE_P(
    Held, Orientation,
    ::testing::Values(OrientationCase{"FlatFaceUp", 0, 0, {0, 0, -1}},
                      OrientationCase{"UprightInPortrait", 90, 0, {0, -1, 0}},
                      // A positive x steers right, as the SDL sensor's does with its right edge down.
                      OrientationCase{"RightEdgeDown", 0, 30, {0.5f, 0, -kHalfRoot3}},
                      OrientationCase{"LeftEdgeDown", 0, -30, {-0.5f, 0, -kHalfRoot3}},
                      OrientationCase{
                          "HalfUpAndTiltedRight", 45, 30, {0.5f * kHalfRoot2, -kHalfRoot2, -kHalfRoot3* kHalfRoot2}},
                      OrientationCase{"FaceDown", 180, 0, {0, 0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
