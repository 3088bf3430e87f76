#pragma once
// Rotations as unit quaternions, written with the usual quaternion algebra on
// the coordinates as they are. In this left-handed world (y up, +z forward,
// +x right) that algebra gives the game's conventions directly:
//   - a positive yaw (about y) turns +z toward +x: yaw 90 sends forward to +x
//     and right to -z;
//   - a positive pitch (about x) tilts forward down: pitch 18 looks down;
//   - Euler angles are degrees applied roll (z) first, then pitch (x), then
//     yaw (y): fromEuler(p, y, r) == angleAxis(y, up) * angleAxis(p, right) *
//     angleAxis(r, forward).
// Angles here are converted with exact pi; only game logic uses 57.3.
#include <cmath>
#include <numbers>

#include "engine/math/vec3.h"

namespace engine {

struct Quat {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;  // a default quaternion is the identity rotation

  static constexpr Quat identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

  // A rotation of `degrees` about `axis` (any length); a zero axis gives the identity.
  static Quat angleAxis(float degrees, Vec3 axis);
  // The same about an axis already of unit length (the Euler axes), which
  // needs no normalising: inline, for the per-frame turns of animations.
  static Quat angleAxisUnit(float degrees, Vec3 unitAxis);
  // Euler degrees (x = pitch, y = yaw, z = roll), applied roll, pitch, yaw.
  static Quat fromEuler(Vec3 degrees);
  // The rotation whose forward (+z) is `forward` and whose up lies as close to
  // `up` as it can. A zero forward gives the identity; a forward along `up`
  // falls back to the shortest turn from +z.
  static Quat lookRotation(Vec3 forward, Vec3 up = Vec3::up());
  // The shortest rotation that turns direction `from` onto direction `to`.
  static Quat fromToRotation(Vec3 from, Vec3 to);

  // Euler degrees in [0, 360) each, such that fromEuler(toEuler()) is this
  // rotation. Pitch comes out in [-90, 90] before wrapping, so angles given
  // with a pitch in (-90, 90) come back as given (wrapped). At the poles
  // (pitch +-90) yaw and roll turn about one axis: yaw takes it, roll comes
  // out as 0.
  Vec3 toEuler() const;

  friend constexpr bool operator==(Quat, Quat) = default;
};

// Composition: (a * b) rotates by b first, then by a.
constexpr Quat operator*(Quat a, Quat b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
          a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

inline Quat Quat::angleAxisUnit(float degrees, Vec3 unitAxis) {
  const double half = 0.5 * degrees * (std::numbers::pi / 180.0);
  // sin(+-0) is +-0 and cos(+-0) is 1, exactly, without calling either.
  if (half == 0.0) {
    const auto s = static_cast<float>(half);
    return {unitAxis.x * s, unitAxis.y * s, unitAxis.z * s, 1.0f};
  }
  const auto s = static_cast<float>(std::sin(half));
  return {unitAxis.x * s, unitAxis.y * s, unitAxis.z * s, static_cast<float>(std::cos(half))};
}

// Rotates a vector by a unit quaternion.
constexpr Vec3 operator*(Quat q, Vec3 v) {
  // v' = v + 2w (u x v) + 2 u x (u x v), u the vector part.
  const Vec3 u{q.x, q.y, q.z};
  const Vec3 t = 2.0f * cross(u, v);
  return v + q.w * t + cross(u, t);
}

constexpr float dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
// The inverse rotation (the conjugate divided by the squared norm).
constexpr Quat inverse(Quat q) {
  const float n = dot(q, q);
  if (n <= 0.0f) return Quat::identity();
  return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}
// Unit length; a zero quaternion, which is no rotation at all, gives the identity.
inline Quat normalized(Quat q) {
  const float n = std::sqrt(dot(q, q));
  if (n <= 0.0f) return Quat::identity();
  return {q.x / n, q.y / n, q.z / n, q.w / n};
}
// The angle in degrees, in [0, 180], of the rotation that takes a to b.
float angle(Quat a, Quat b);
// Spherical interpolation along the shorter arc; t is clamped to [0, 1].
Quat slerp(Quat a, Quat b, float t);
// As slerp, with t used as given (below 0 or above 1 keeps turning).
Quat slerpUnclamped(Quat a, Quat b, float t);

}  // namespace engine
