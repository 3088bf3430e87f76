// The bake of a checkpoint group: 51 points at equal arc length along the
// curve through the checkpoints (taken in name order), two extrapolated ends,
// and the measured length beside the authored one.
#include "game/track/PathLineDrawer.h"

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/math/vector_ops.h"
#include "track_fixture.h"

namespace {

using engine::SceneObject;
using engine::Vec3;

::testing::AssertionResult near3(Vec3 a, Vec3 b, float tol) {
  if (engine::distance(a, b) <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
                                       << ", " << b.z << ")";
}

std::string cpName(int k) { return k < 10 ? "CP_0" + std::to_string(k) : "CP_" + std::to_string(k); }

class PathLineDrawerTest : public track_test::TrackTest {
protected:
  // A group at `where` whose checkpoints CP_01.. stand at the world points
  // given, made in the order `order` lists them (indices into `points`).
  PathLineDrawer* group(const std::vector<Vec3>& points, const std::vector<size_t>& order, Vec3 where = Vec3()) {
    SceneObject* g = scene().createObject("CheckPoints");
    g->transform().setPosition(where);
    for (size_t i : order) {
      SceneObject* cp = scene().createObject(cpName(static_cast<int>(i) + 1), g);
      cp->transform().setPosition(points[i]);
    }
    return g->addComponent<PathLineDrawer>();
  }
  static std::vector<size_t> inOrder(size_t n) {
    std::vector<size_t> o(n);
    for (size_t i = 0; i < n; ++i) o[i] = i;
    return o;
  }
  // The 51 inner points are spaced alike along the record's own curve, the
  // ends continue the first and last step, and the measured length is the
  // spacing times 50.
  static void expectEvenRecord(const PathLineDrawer& p, float trueLength, float spacingTol) {
    const std::vector<Vec3>& r = p.Parameterized_CPPositions;
    ASSERT_EQ(r.size(), 53u);
    const float step = trueLength / 50.0f;
    for (size_t i = 1; i < 51; ++i)
      EXPECT_NEAR(engine::distance(r[i], r[i + 1]), step, spacingTol) << "inner points " << i - 1 << " and " << i;
    EXPECT_TRUE(near3(r[0], r[1] + (r[1] - r[2]), 1e-3f));
    EXPECT_TRUE(near3(r[52], r[51] + (r[51] - r[50]), 1e-3f));
    for (const Vec3& q : r) EXPECT_EQ(q.y, 0.0f);
    EXPECT_NEAR(p.fPathLengthReality, trueLength, trueLength * 0.003f);
  }
};

TEST_F(PathLineDrawerTest, ANewRecordIsFiftyThreeZerosOfNominalLength400) {
  const PathLineDrawer fresh;
  EXPECT_EQ(fresh.Parameterized_CPPositions, std::vector<Vec3>(53));
  EXPECT_EQ(fresh.fPathLength, 400.0f);
}

TEST_F(PathLineDrawerTest, LengthOfAStraightRecordIsItsLength) {
  EXPECT_NEAR(PathLineDrawer::Length(track_test::straightRecord(800.0f)), 800.0f, 0.05f);
}

// Unevenly spaced checkpoints on a line, lifted off the ground: the record
// lies on the ground, evenly spaced, from the first checkpoint to the last.
TEST_F(PathLineDrawerTest, AStraightLineBakesToEvenSpacing) {
  const std::vector<Vec3> points = {{0, 6, 0},     {40, 6, 30},   {90, 6, 67.5}, {160, 6, 120},
                                    {200, 6, 150}, {280, 6, 210}, {320, 6, 240}, {400, 6, 300}};
  PathLineDrawer* p = group(points, inOrder(points.size()), {5, 0, 5});
  p->fPathLength = 1234.0f;
  p->SetCPValues();
  expectEvenRecord(*p, 500.0f, 0.05f);
  const std::vector<Vec3>& r = p->Parameterized_CPPositions;
  EXPECT_TRUE(near3(r[1], {0, 0, 0}, 1e-4f));
  EXPECT_TRUE(near3(r[51], {400, 0, 300}, 1e-4f));
  for (const Vec3& q : r) EXPECT_NEAR(q.z, 0.75f * q.x, 1e-2f) << "every point stays on the line";
  EXPECT_EQ(p->fPathLength, 1234.0f) << "the authored length is kept";
}

// Ten checkpoints on a quarter circle of radius 300, made out of order: the
// bake takes them by name, CP_10 after CP_09.
TEST_F(PathLineDrawerTest, AQuarterCircleBakesInNameOrder) {
  constexpr float kRadius = 300.0f;
  std::vector<Vec3> points;
  for (int i = 0; i < 10; ++i) {
    const float a = static_cast<float>(i) / 9.0f * std::numbers::pi_v<float> / 2.0f;
    points.push_back({kRadius * std::sin(a), 0, kRadius - kRadius * std::cos(a)});
  }
  PathLineDrawer* p = group(points, {9, 3, 0, 7, 1, 8, 5, 2, 6, 4});
  p->SetCPValues();
  const float arc = kRadius * std::numbers::pi_v<float> / 2.0f;
  expectEvenRecord(*p, arc, 0.05f);
  const std::vector<Vec3>& r = p->Parameterized_CPPositions;
  EXPECT_TRUE(near3(r[1], points.front(), 1e-3f));
  EXPECT_TRUE(near3(r[51], points.back(), 1e-3f));
  // near the ends the curve straightens toward its extrapolated ends
  for (size_t i = 1; i < 52; ++i)
    EXPECT_NEAR(engine::distance(r[i], Vec3(0, 0, kRadius)), kRadius, 1.0f) << "point " << i << " is on the circle";
}

// A loop that ends where it starts closes smoothly: each end control point
// is taken from the other side of the loop.
TEST_F(PathLineDrawerTest, AClosedLoopTakesItsEndsFromTheOtherSide) {
  constexpr float kRadius = 200.0f;
  std::vector<Vec3> points;
  for (int i = 0; i <= 12; ++i) {
    const float a = static_cast<float>(i % 12) / 12.0f * 2.0f * std::numbers::pi_v<float>;
    points.push_back({kRadius * std::cos(a), 0, kRadius * std::sin(a)});
  }
  PathLineDrawer* p = group(points, inOrder(points.size()));
  p->SetCPValues();
  const std::vector<Vec3>& r = p->Parameterized_CPPositions;
  ASSERT_EQ(r.size(), 53u);
  EXPECT_TRUE(near3(r[1], r[51], 1e-3f));
  EXPECT_EQ(r[0], r[50]);
  EXPECT_EQ(r[52], r[2]);
  for (size_t i = 1; i < 51; ++i)
    EXPECT_NEAR(engine::distance(r[i], r[i + 1]), 2.0f * std::numbers::pi_v<float> * kRadius / 50.0f, 0.1f) << i;
}

}  // namespace
