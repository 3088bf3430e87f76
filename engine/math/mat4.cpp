/*
 * Builds the transforms that carry points from object space to clip space, and inverts them.
 * Vectors are columns, so in a product the right-hand matrix acts first. Most builders start from
 * the identity a default matrix holds and overwrite only the cells they need. Determinant and
 * inverse share one set of 2x2 minors, worked out in double and narrowed to float at the end.
 */
#include "engine/math/mat4.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

// The 2x2 minors of the upper and lower row pairs from which the determinant
// and every cofactor are built (Laplace expansion along the row pairs).
struct Minors {
  double s[6];
  double c[6];
};

// Both arrays take the column pairs in the order 01, 02, 03, 12, 13, 23, s from rows 0 and 1, c
// from rows 2 and 3. So s[i] and c[5 - i] together cover all four columns, which the determinant
// relies on.
Minors minorsOf(const Mat4& m) {
  auto a = [&m](int r, int c) { return double(m(r, c)); };
  Minors k{};
  k.s[0] = a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1);
  k.s[1] = a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2);
  k.s[2] = a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3);
  k.s[3] = a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2);
  k.s[4] = a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3);
  k.s[5] = a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3);
  k.c[5] = a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3);
  k.c[4] = a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3);
  k.c[3] = a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2);
  k.c[2] = a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3);
  k.c[1] = a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2);
  k.c[0] = a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1);
  return k;
}

// For scale({2, 4, 5}) only s[0] = 8 and c[5] = 5 meet in a nonzero product, giving 40.
double determinantOf(const Minors& k) {
  return k.s[0] * k.c[5] - k.s[1] * k.c[4] + k.s[2] * k.c[3] + k.s[3] * k.c[2] - k.s[4] * k.c[1] + k.s[5] * k.c[0];
}

}  // namespace

Mat4 Mat4::zero() {
  Mat4 m;
  m.m_.fill(0.0f);
  return m;
}

Mat4 Mat4::translate(Vec3 offset) {
  Mat4 m;
  m(0, 3) = offset.x;
  m(1, 3) = offset.y;
  m(2, 3) = offset.z;
  return m;
}

Mat4 Mat4::scale(Vec3 factors) {
  Mat4 m;
  m(0, 0) = factors.x;
  m(1, 1) = factors.y;
  m(2, 2) = factors.z;
  return m;
}

// Normalising first keeps a quaternion of another length from adding scale; a zero one becomes the
// identity.
Mat4 Mat4::fromQuat(Quat rotation) {
  const Quat q = normalized(rotation);
  const float x = q.x, y = q.y, z = q.z, w = q.w;
  Mat4 m;
  m(0, 0) = 1.0f - 2.0f * (y * y + z * z);
  m(0, 1) = 2.0f * (x * y - w * z);
  m(0, 2) = 2.0f * (x * z + w * y);
  m(1, 0) = 2.0f * (x * y + w * z);
  m(1, 1) = 1.0f - 2.0f * (x * x + z * z);
  m(1, 2) = 2.0f * (y * z - w * x);
  m(2, 0) = 2.0f * (x * z - w * y);
  m(2, 1) = 2.0f * (y * z + w * x);
  m(2, 2) = 1.0f - 2.0f * (x * x + y * y);
  return m;
}

Mat4 Mat4::trs(Vec3 position, Quat rotation, Vec3 scale) {
  Mat4 m = fromQuat(rotation);
  const float factors[3] = {scale.x, scale.y, scale.z};
  // Scaling the columns equals multiplying by a scale matrix on the right, so the scale acts along
  // the object's own axes before the rotation.
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) m(r, c) *= factors[c];
  m(0, 3) = position.x;
  m(1, 3) = position.y;
  m(2, 3) = position.z;
  return m;
}

Mat4 Mat4::perspective(float fovYDegrees, float aspect, float near, float far) {
  const double halfFov = 0.5 * fovYDegrees * std::numbers::pi / 180.0;
  // The cotangent of half the angle: 90 degrees gives 1, and a narrower view gives more, which
  // magnifies.
  const auto f = static_cast<float>(1.0 / std::tan(halfFov));
  Mat4 m = zero();
  m(0, 0) = f / aspect;
  m(1, 1) = f;
  // These two terms put the near plane at -1 and the far plane at 1 after the divide by w. With
  // near 1 and far 3 they are -2 and -3: z = -1 gives -1 / 1, z = -3 gives 3 / 3. near and far
  // must differ.
  m(2, 2) = (far + near) / (near - far);
  m(2, 3) = 2.0f * far * near / (near - far);
  // Makes w equal to -z, the distance in front of the eye, so the divide shrinks what is far away.
  m(3, 2) = -1.0f;
  return m;
}

Mat4 Mat4::view(Vec3 cameraPosition, Quat cameraRotation) {
  // World to camera: undo the translation, then the rotation (its transpose).
  const Mat4 toCamera = fromQuat(engine::inverse(cameraRotation)) * translate(-cameraPosition);
  // The mirror stands on the left so that it acts last, in camera space. An unrotated camera at z
  // = -10 sees the origin at +10 before it and at -10 after.
  return scale({1.0f, 1.0f, -1.0f}) * toCamera;
}

// With eye equal to target the direction is zero, and the camera keeps the identity rotation,
// looking along +z.
Mat4 Mat4::lookAt(Vec3 eye, Vec3 target, Vec3 up) { return view(eye, Quat::lookRotation(target - eye, up)); }

float Mat4::determinant() const { return static_cast<float>(determinantOf(minorsOf(*this))); }

Mat4 Mat4::inverse() const {
  const Minors k = minorsOf(*this);
  const double det = determinantOf(k);
  // Only an exact zero counts as singular; a tiny determinant still goes through the division.
  if (det == 0.0) return zero();
  const double* s = k.s;
  const double* c = k.c;
  auto a = [this](int r, int col) { return double((*this)(r, col)); };
  // The cofactors already transposed, so dividing by the determinant is all that remains. For
  // scale({2, 4, 5}) the first cell is 4 * 5 = 20, and 20 / 40 gives 0.5.
  const double b[4][4] = {
      {a(1, 1) * c[5] - a(1, 2) * c[4] + a(1, 3) * c[3], -a(0, 1) * c[5] + a(0, 2) * c[4] - a(0, 3) * c[3],
       a(3, 1) * s[5] - a(3, 2) * s[4] + a(3, 3) * s[3], -a(2, 1) * s[5] + a(2, 2) * s[4] - a(2, 3) * s[3]},
      {-a(1, 0) * c[5] + a(1, 2) * c[2] - a(1, 3) * c[1], a(0, 0) * c[5] - a(0, 2) * c[2] + a(0, 3) * c[1],
       -a(3, 0) * s[5] + a(3, 2) * s[2] - a(3, 3) * s[1], a(2, 0) * s[5] - a(2, 2) * s[2] + a(2, 3) * s[1]},
      {a(1, 0) * c[4] - a(1, 1) * c[2] + a(1, 3) * c[0], -a(0, 0) * c[4] + a(0, 1) * c[2] - a(0, 3) * c[0],
       a(3, 0) * s[4] - a(3, 1) * s[2] + a(3, 3) * s[0], -a(2, 0) * s[4] + a(2, 1) * s[2] - a(2, 3) * s[0]},
      {-a(1, 0) * c[3] + a(1, 1) * c[1] - a(1, 2) * c[0], a(0, 0) * c[3] - a(0, 1) * c[1] + a(0, 2) * c[0],
       -a(3, 0) * s[3] + a(3, 1) * s[1] - a(3, 2) * s[0], a(2, 0) * s[3] - a(2, 1) * s[1] + a(2, 2) * s[0]},
  };
  Mat4 inv;
  for (int r = 0; r < 4; ++r)
    for (int col = 0; col < 4; ++col) inv(r, col) = static_cast<float>(b[r][col] / det);
  return inv;
}

Mat4 operator*(const Mat4& a, const Mat4& b) {
  Mat4 m = Mat4::zero();
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += a(r, k) * b(k, c);
      m(r, c) = sum;
    }
  return m;
}

}  // namespace engine
