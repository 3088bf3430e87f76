/*
 * Exercises CatmullRom::at, which maps a list of points and a parameter u to a position: a whole u
 * is a point's index and its fraction the way to the next one. The tests call it on literal paths
 * and mostly compare through expectNear, axis by axis. They cover hits on the points, u out of
 * range, lists too short for a curve, uneven spacing and repeated points.
 */
#include "engine/camera_path/internal/catmull_rom.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace {

using engine::CatmullRom;
using engine::Vec3;

void expectNear(Vec3 a, Vec3 b, const std::string& what, float tolerance = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tolerance) << what;
  EXPECT_NEAR(a.y, b.y, tolerance) << what;
  EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

TEST(CatmullRom, PassesThroughEveryPointAtItsIndex) {
  const std::vector<std::vector<Vec3>> paths = {
      {{0, 0, 0}, {10, 5, 0}, {20, 5, 10}, {25, 0, 40}, {60, 30, 40}},
      {{0, 0, 0}, {0.1f, 0, 0}, {50, 0, 0}},  // a close pair beside a long stretch
      {{1, 2, 3}, {4, 5, 6}},
  };
  for (const auto& path : paths)
    for (size_t i = 0; i < path.size(); ++i)
      expectNear(CatmullRom::at(path, static_cast<double>(i)), path[i], "point " + std::to_string(i));
}

TEST(CatmullRom, ClampsOutsideThePathAndCopesWithFewPoints) {
  const std::vector<Vec3> path = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}};
  expectNear(CatmullRom::at(path, -3), path.front(), "before the start");
  expectNear(CatmullRom::at(path, 7.5), path.back(), "after the end");
  expectNear(CatmullRom::at(std::vector<Vec3>{{4, 5, 6}}, 0.5), {4, 5, 6}, "one point");
  expectNear(CatmullRom::at(std::vector<Vec3>{}, 0.5), {0, 0, 0}, "no point");
}

TEST(CatmullRom, TwoPointsMakeAStraightLine) {
  const std::vector<Vec3> path = {{0, 0, 0}, {10, 20, -30}};
  for (double u : {0.25, 0.5, 0.75}) {
    const Vec3 p = CatmullRom::at(path, u);
    const float f = static_cast<float>(u);
    expectNear(p, {10 * f, 20 * f, -30 * f}, "u = " + std::to_string(u));
  }
}

TEST(CatmullRom, PointsOnOneLineStayBetweenTheirNeighboursEvenWhenUnevenlySpaced) {
  // The uniform curve would run past 1 on its way from 0 toward 1 here; a
  // camera flight would visibly swing back.
  const std::vector<Vec3> path = {{0, 0, 0}, {1, 0, 0}, {40, 0, 0}, {41, 0, 0}};
  // Starts below the first x of 0, so the first sample passes the comparison.
  float previous = -1;
  // u runs from 0 to 3, the last index, in 301 samples; dividing k afresh keeps rounding errors
  // from adding up.
  for (int k = 0; k <= 300; ++k) {
    const Vec3 p = CatmullRom::at(path, k / 100.0);
    EXPECT_GE(p.x, previous - 1e-4f) << "u = " << k / 100.0;
    EXPECT_NEAR(p.y, 0, 1e-5f);
    previous = p.x;
  }
}

TEST(CatmullRom, RepeatedPointsGiveAPauseAndNoNaN) {
  // Points 1 and 2 coincide, so the stretch from u = 1 to 2 has zero length, and dividing by that
  // length would give NaN or infinity.
  const std::vector<Vec3> path = {{0, 0, 0}, {5, 5, 5}, {5, 5, 5}, {10, 0, 0}};
  for (int k = 0; k <= 30; ++k) {
    const Vec3 p = CatmullRom::at(path, k / 10.0);
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << k;
  }
  expectNear(CatmullRom::at(path, 1.5), {5, 5, 5}, "between the repeated points");
}

}  // namespace
