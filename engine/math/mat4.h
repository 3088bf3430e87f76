#pragma once
// A 4x4 float matrix stored column by column, the layout OpenGL takes as is
// (glUniformMatrix4fv with transpose false reads data() directly).
#include <array>

#include "engine/math/quat.h"
#include "engine/math/vec3.h"

namespace engine {

class Mat4 {
public:
  // The identity.
  constexpr Mat4() : m_{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1} {}

  static constexpr Mat4 identity() { return Mat4{}; }
  static Mat4 zero();
  static Mat4 translate(Vec3 offset);
  static Mat4 scale(Vec3 factors);
  static Mat4 fromQuat(Quat rotation);
  // Scale, then rotate, then translate: an object's local-to-parent matrix.
  static Mat4 trs(Vec3 position, Quat rotation, Vec3 scale);

  // An OpenGL projection: eye space looking down -z (right-handed) to clip
  // space with depth in [-1, 1]. aspect is width / height.
  static Mat4 perspective(float fovYDegrees, float aspect, float near, float far);
  // The view matrix of a camera placed in the left-handed world (looking along
  // its local +z). It is the inverse of the camera's placement followed by a
  // mirror of z, which turns the camera's left-handed space into OpenGL's
  // right-handed eye space: what the camera looks at lands on -z, its right
  // stays +x, its up +y. A mirror reverses triangle winding, so the renderer
  // picks its front-face order with that in mind.
  static Mat4 view(Vec3 cameraPosition, Quat cameraRotation);
  // The same, for a camera at `eye` looking at `target`.
  static Mat4 lookAt(Vec3 eye, Vec3 target, Vec3 up = Vec3::up());

  float operator()(int row, int column) const { return m_[column * 4 + row]; }
  float& operator()(int row, int column) { return m_[column * 4 + row]; }
  const float* data() const { return m_.data(); }

  // The point with w = 1, divided by the resulting w so projections work too
  // (a w of 0, a point at infinity, is left undivided).
  Vec3 transformPoint(Vec3 p) const {
    const Mat4& m = *this;
    const Vec3 r{m(0, 0) * p.x + m(0, 1) * p.y + m(0, 2) * p.z + m(0, 3),
                 m(1, 0) * p.x + m(1, 1) * p.y + m(1, 2) * p.z + m(1, 3),
                 m(2, 0) * p.x + m(2, 1) * p.y + m(2, 2) * p.z + m(2, 3)};
    const float w = m(3, 0) * p.x + m(3, 1) * p.y + m(3, 2) * p.z + m(3, 3);
    return (w == 1.0f || w == 0.0f) ? r : r / w;
  }
  // The direction with w = 0: rotation and scale, no translation.
  Vec3 transformVector(Vec3 v) const {
    const Mat4& m = *this;
    return {m(0, 0) * v.x + m(0, 1) * v.y + m(0, 2) * v.z, m(1, 0) * v.x + m(1, 1) * v.y + m(1, 2) * v.z,
            m(2, 0) * v.x + m(2, 1) * v.y + m(2, 2) * v.z};
  }

  float determinant() const;
  // The general inverse; a singular matrix (determinant 0) gives the zero matrix
  // so that the mistake shows instead of passing for a valid transform.
  Mat4 inverse() const;

  friend Mat4 operator*(const Mat4& a, const Mat4& b);
  friend bool operator==(const Mat4&, const Mat4&) = default;

private:
  std::array<float, 16> m_;
};

}  // namespace engine
