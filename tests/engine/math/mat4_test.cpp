#include "engine/math/mat4.h"

#include <gtest/gtest.h>

#include "math_expect.h"

namespace engine {
namespace {

using math_expect::matNear;
using math_expect::vecNear;

Mat4 general() {
  // no structure at all: exercises every cofactor of the inverse
  Mat4 m;
  const float v[4][4] = {{2, -1, 0, 3}, {1, 4, -2, 0.5f}, {0.3f, 0, 5, -1}, {0.1f, 0.2f, -0.3f, 1}};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) m(r, c) = v[r][c];
  return m;
}

TEST(Mat4, InverseUndoesTheMatrix) {
  const Mat4 cases[] = {
      Mat4::identity(),
      Mat4::translate({5, -3, 600}),
      Mat4::scale({2, 0.5f, -4}),
      Mat4::trs({10, 4, -15}, Quat::fromEuler({18, 90, 0}), {1, 2, 3}),
      Mat4::trs({-250, 30.6f, 15}, Quat::fromEuler({-33, 271, 12}), {0.2f, 0.2f, 0.2f}),
      Mat4::perspective(60, 720.0f / 1280.0f, 0.3f, 1000),
      Mat4::lookAt({0, 40, -60}, {30, 4, 0}),
      general(),
  };
  for (const Mat4& m : cases) {
    EXPECT_TRUE(matNear(m.inverse() * m, Mat4::identity()));
    EXPECT_TRUE(matNear(m * m.inverse(), Mat4::identity()));
  }
}

TEST(Mat4, SingularMatrixHasNoInverse) {
  const Mat4 flat = Mat4::scale({1, 0, 1});
  EXPECT_EQ(flat.determinant(), 0.0f);
  EXPECT_EQ(flat.inverse(), Mat4::zero());
  EXPECT_NEAR(general().determinant(), 38.885f, 1e-3f);
}

TEST(Mat4, TrsScalesThenRotatesThenTranslates) {
  const Vec3 position{12, -4, 30};
  const Quat rotation = Quat::fromEuler({25, -70, 40});
  const Vec3 factors{2, 3, 0.5f};
  const Mat4 m = Mat4::trs(position, rotation, factors);
  const Vec3 points[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {-3, 7, 2}};
  for (const Vec3 p : points) {
    EXPECT_TRUE(vecNear(m.transformPoint(p), rotation * scale(p, factors) + position));
    EXPECT_TRUE(vecNear(m.transformVector(p), rotation * scale(p, factors)));
  }
  EXPECT_TRUE(matNear(m, Mat4::translate(position) * Mat4::fromQuat(rotation) * Mat4::scale(factors)));
}

TEST(Mat4, DataIsColumnMajor) {
  const Mat4 m = Mat4::translate({7, 8, 9});
  EXPECT_EQ(m.data()[12], 7.0f);
  EXPECT_EQ(m.data()[13], 8.0f);
  EXPECT_EQ(m.data()[14], 9.0f);
  EXPECT_EQ(m.data()[15], 1.0f);
}

// The view mirrors z into OpenGL's eye space; without the mirror, or with it in
// the wrong place, left and right swap on screen and every corner turns the
// wrong way.
TEST(Mat4, ViewPutsWhatTheCameraSeesInFrontAndItsRightOnScreenRight) {
  // the game camera: behind and above the character, looking along +x and down
  const Vec3 eye{-40, 30, 0};
  const Quat rot = Quat::fromEuler({18, 90, 0});
  const Mat4 view = Mat4::view(eye, rot);
  const Vec3 ahead = eye + rot * Vec3{0, 0, 50};
  EXPECT_TRUE(vecNear(view.transformPoint(ahead), {0, 0, -50}));
  const Vec3 onItsRight = eye + rot * Vec3{0, 0, 50} + Vec3{0, 0, -15};  // the -z lane
  EXPECT_GT(view.transformPoint(onItsRight).x, 0.0f);
  EXPECT_TRUE(vecNear(view.transformVector(rot * Vec3::up()), Vec3::up()));

  const Mat4 clip = Mat4::perspective(60, 720.0f / 1280.0f, 1, 1000) * view;
  const Vec3 ndc = clip.transformPoint(onItsRight);
  EXPECT_GT(ndc.x, 0.0f);
  EXPECT_GT(ndc.z, -1.0f);
  EXPECT_LT(ndc.z, 1.0f);

  // lookAt is the same camera described by its target
  EXPECT_TRUE(matNear(Mat4::lookAt(eye, ahead), view));
}

TEST(Mat4, PerspectiveMapsNearAndFarToTheDepthRange) {
  const Mat4 p = Mat4::perspective(90, 2, 0.5f, 100);
  EXPECT_TRUE(vecNear(p.transformPoint({0, 0, -0.5f}), {0, 0, -1}));
  EXPECT_TRUE(vecNear(p.transformPoint({0, 0, -100}), {0, 0, 1}));
  // at fov 90 the top edge is at y = depth; x spans twice as wide
  EXPECT_TRUE(vecNear(p.transformPoint({20, 10, -10}), {1, 1, p.transformPoint({0, 0, -10}).z}));
}

}  // namespace
}  // namespace engine
