// The exact ray tests against each shape in its own frame.
#include "engine/physics/internal/shape_raycast.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace engine;

// One row of a table. The ray is cast while the table is built, so check() only compares, and
// normal is read for hits alone.
struct Case {
  const char* what;
  std::optional<ShapeRayHit> hit;
  std::optional<float> fraction;  // none: a miss
  Vec3 normal;
};

void check(const Case& c) {
  // Both must be set or both empty. After this and the return below, the two dereferences have a
  // value to read.
  ASSERT_EQ(c.hit.has_value(), c.fraction.has_value()) << c.what;
  if (!c.hit) return;
  // The fraction is a share of the whole ray vector, not a distance: 10 units along a ray of 20 is
  // 0.5.
  EXPECT_NEAR(c.hit->fraction, *c.fraction, 1e-5f) << c.what;
  EXPECT_NEAR(c.hit->normal.x, c.normal.x, 1e-5f) << c.what;
  EXPECT_NEAR(c.hit->normal.y, c.normal.y, 1e-5f) << c.what;
  EXPECT_NEAR(c.hit->normal.z, c.normal.z, 1e-5f) << c.what;
}

TEST(ShapeRaycast, Box) {
  const Vec3 half{1, 2, 3};
  // The faces lie at x = ±1, y = ±2 and z = ±3. From x = -11 the near face is 10 of 20 units away,
  // hence 0.5, while a ray of 9.9 ends at -1.1 and misses. A ray that starts inside counts as a
  // miss, as does one without length.
  const Case cases[] = {
      {"along +x", rayBox({-11, 0, 0}, {20, 0, 0}, half), 0.5f, {-1, 0, 0}},
      {"along -y", rayBox({0, 12, 0}, {0, -20, 0}, half), 0.5f, {0, 1, 0}},
      {"slanted onto the +z face", rayBox({0, 0, 13}, {0.5f, 0, -20}, half), 0.5f, {0, 0, 1}},
      {"passing beside", rayBox({-11, 2.1f, 0}, {20, 0, 0}, half), std::nullopt, {}},
      {"ending short", rayBox({-11, 0, 0}, {9.9f, 0, 0}, half), std::nullopt, {}},
      {"pointing away", rayBox({-11, 0, 0}, {-20, 0, 0}, half), std::nullopt, {}},
      {"starting inside", rayBox({0, 0, 0}, {20, 0, 0}, half), std::nullopt, {}},
      {"no length", rayBox({-11, 0, 0}, {0, 0, 0}, half), std::nullopt, {}},
  };
  for (const Case& c : cases) check(c);
}

TEST(ShapeRaycast, Sphere) {
  // With radius 2 the head-on ray meets the surface at x = -2, 8 of its 20 units along, which is
  // 0.4; from above it is 8 of 10.
  const Case cases[] = {
      {"head on", raySphere({-10, 0, 0}, {20, 0, 0}, 2), 0.4f, {-1, 0, 0}},
      {"from above", raySphere({0, 10, 0}, {0, -10, 0}, 2), 0.8f, {0, 1, 0}},
      {"missing by a little", raySphere({-10, 2.01f, 0}, {20, 0, 0}, 2), std::nullopt, {}},
      {"starting inside", raySphere({0, 1, 0}, {20, 0, 0}, 2), std::nullopt, {}},
  };
  for (const Case& c : cases) check(c);
}

// Radius 1, straight part from -2 to 2 along the axis: ends at +-3.
TEST(ShapeRaycast, Capsule) {
  // The last three arguments are the radius, half the straight length and the axis (0 is x, 1 is
  // y, 2 is z). At y = 2.8 the ray is 0.8 above the cap's centre, so it meets the cap at x = -0.6:
  // 9.4 of 20 is 0.47. At y = 2.9 and z = 0.5 the squared distance is 0.81 + 0.25 = 1.06, just
  // over the radius, and it misses.
  const Case cases[] = {
      {"side, upright", rayCapsule({-10, 0, 0}, {20, 0, 0}, 1, 2, 1), 0.45f, {-1, 0, 0}},
      {"top cap", rayCapsule({0, 10, 0}, {0, -10, 0}, 1, 2, 1), 0.7f, {0, 1, 0}},
      {"bottom cap", rayCapsule({0, -10, 0}, {0, 10, 0}, 1, 2, 1), 0.7f, {0, -1, 0}},
      {"through the cap's rim", rayCapsule({-10, 2.8f, 0}, {20, 0, 0}, 1, 2, 1), 0.47f, {-0.6f, 0.8f, 0}},
      {"beside the cap's rim", rayCapsule({-10, 2.9f, 0.5f}, {20, 0, 0}, 1, 2, 1), std::nullopt, {}},
      {"lying along x, end on", rayCapsule({-10, 0, 0}, {20, 0, 0}, 1, 2, 0), 0.35f, {-1, 0, 0}},
      {"lying along z, side", rayCapsule({0, 10, 1.5f}, {0, -10, 0}, 1, 2, 2), 0.9f, {0, 1, 0}},
      {"parallel to the axis, outside", rayCapsule({1.1f, -10, 0}, {0, 20, 0}, 1, 2, 1), std::nullopt, {}},
      {"starting inside a cap", rayCapsule({0, 2.5f, 0}, {0, 10, 0}, 1, 2, 1), std::nullopt, {}},
      {"a sphere when straight is 0", rayCapsule({0, 10, 0}, {0, -10, 0}, 1, 0, 1), 0.9f, {0, 1, 0}},
  };
  for (const Case& c : cases) check(c);
}

}  // namespace
