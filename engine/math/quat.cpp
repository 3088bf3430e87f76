#include "engine/math/quat.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

// Wraps degrees into [0, 360). Rounding can land a tiny negative on 360 itself,
// and -0 would print as "-0" wherever angles are shown.
float wrapDegrees(double degrees) {
  double wrapped = std::fmod(degrees, 360.0);
  if (wrapped < 0.0) wrapped += 360.0;
  const auto result = static_cast<float>(wrapped);
  return (result >= 360.0f || result == 0.0f) ? 0.0f : result;
}

// The quaternion of a proper rotation matrix given by its columns, choosing the
// largest diagonal term so the square root never sees a small number.
Quat fromBasis(Vec3 right, Vec3 up, Vec3 forward) {
  const float m00 = right.x, m10 = right.y, m20 = right.z;
  const float m01 = up.x, m11 = up.y, m21 = up.z;
  const float m02 = forward.x, m12 = forward.y, m22 = forward.z;
  const float trace = m00 + m11 + m22;
  if (trace > 0.0f) {
    const float s = std::sqrt(trace + 1.0f) * 2.0f;
    return normalized({(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s});
  }
  if (m00 >= m11 && m00 >= m22) {
    const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    return normalized({0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s});
  }
  if (m11 >= m22) {
    const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    return normalized({(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s});
  }
  const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
  return normalized({(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s});
}

// Any unit vector perpendicular to v (v of unit length).
Vec3 anyPerpendicular(Vec3 v) {
  const Vec3 helper = std::fabs(v.x) < 0.9f ? Vec3::right() : Vec3::up();
  return normalized(cross(v, helper));
}

// Written out where it is used, so that about a fixed axis (the turns
// fromEuler is made of) its normalising is done by the compiler.
inline Quat aroundAxis(float degrees, Vec3 axis) {
  // An axis of unit length is its own normal: the square root of 1 is 1 and
  // a division by it changes no bit.
  const Vec3 n = sqrLength(axis) == 1.0f ? axis : normalized(axis);
  if (n == Vec3::zero()) return Quat::identity();
  const double half = 0.5 * degrees * kRadiansPerDegree;
  // Most Euler angles the game turns by have a zero or two: sin(+-0) is +-0
  // and cos(+-0) is 1, exactly, without calling either.
  if (half == 0.0) {
    const auto s = static_cast<float>(half);
    return {n.x * s, n.y * s, n.z * s, 1.0f};
  }
  const auto s = static_cast<float>(std::sin(half));
  return {n.x * s, n.y * s, n.z * s, static_cast<float>(std::cos(half))};
}

}  // namespace

Quat Quat::angleAxis(float degrees, Vec3 axis) { return aroundAxis(degrees, axis); }

Quat Quat::fromEuler(Vec3 degrees) {
  return aroundAxis(degrees.y, Vec3::up()) * aroundAxis(degrees.x, Vec3::right()) *
         aroundAxis(degrees.z, Vec3::forward());
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
  const Vec3 f = normalized(forward);
  if (f == Vec3::zero()) return identity();
  const Vec3 r = normalized(cross(up, f));
  if (sqrLength(r) < 0.5f) return fromToRotation(Vec3::forward(), f);
  return fromBasis(r, cross(f, r), f);
}

Quat Quat::fromToRotation(Vec3 from, Vec3 to) {
  const Vec3 a = normalized(from);
  const Vec3 b = normalized(to);
  if (a == Vec3::zero() || b == Vec3::zero()) return identity();
  const float d = dot(a, b);
  if (d >= 1.0f - 1e-6f) return identity();
  if (d <= -1.0f + 1e-6f) {
    const Vec3 axis = anyPerpendicular(a);
    return {axis.x, axis.y, axis.z, 0.0f};  // half a turn
  }
  // Half-way construction: axis * sin(t/2), cos(t/2) from the unnormalised
  // (a x b, 1 + a.b), which is exact for any angle short of a half turn.
  const Vec3 c = cross(a, b);
  return normalized({c.x, c.y, c.z, 1.0f + d});
}

Vec3 Quat::toEuler() const {
  const Quat q = normalized(*this);
  const double x = q.x, y = q.y, z = q.z, w = q.w;
  // Terms of the rotation matrix R = Ry(yaw) Rx(pitch) Rz(roll):
  // R12 = -sin(pitch), R10 = cos(pitch) sin(roll), R11 = cos(pitch) cos(roll),
  // R02 = cos(pitch) sin(yaw), R22 = cos(pitch) cos(yaw).
  const double r12 = 2.0 * (y * z - w * x);
  const double r10 = 2.0 * (x * y + w * z);
  const double r11 = 1.0 - 2.0 * (x * x + z * z);
  // atan2 of the sine against the cosine keeps pitch accurate near the poles,
  // where asin loses its digits.
  const double cosPitch = std::sqrt(r10 * r10 + r11 * r11);
  const double pitch = std::atan2(-r12, cosPitch);
  // Near a pole R02 and R22 shrink toward float noise and yaw grows vague, but
  // the roll worked out below absorbs the error; only at the pole itself, where
  // they are noise alone, is yaw taken from other terms.
  double yaw = 0.0;
  if (cosPitch > 1e-6) {
    yaw = std::atan2(2.0 * (x * z + w * y), 1.0 - 2.0 * (x * x + y * y));  // R02, R22
  } else {
    // Looking straight up or down, yaw and roll turn about the same axis: give
    // it all to yaw (with roll 0, R00 = cos(yaw) and R20 = -sin(yaw)).
    yaw = std::atan2(-2.0 * (x * z - w * y), 1.0 - 2.0 * (y * y + z * z));
  }
  // Roll is what remains once yaw and pitch are undone, so the three angles
  // rebuild this rotation even where yaw is poorly defined near a pole.
  const auto yawDeg = static_cast<float>(yaw / kRadiansPerDegree);
  const auto pitchDeg = static_cast<float>(pitch / kRadiansPerDegree);
  const Quat yawPitch = angleAxis(yawDeg, Vec3::up()) * angleAxis(pitchDeg, Vec3::right());
  const Quat rest = inverse(yawPitch) * q;
  const double roll = 2.0 * std::atan2(double(rest.z), double(rest.w));
  return {wrapDegrees(pitchDeg), wrapDegrees(yawDeg), wrapDegrees(roll / kRadiansPerDegree)};
}

float angle(Quat a, Quat b) {
  // The rotation between them is conj(a) * b; its angle from atan2 of the
  // vector part against w stays accurate for tiny angles (acos does not).
  const Quat d = Quat{-a.x, -a.y, -a.z, a.w} * b;
  const double s = std::sqrt(double(d.x) * d.x + double(d.y) * d.y + double(d.z) * d.z);
  return static_cast<float>(2.0 * std::atan2(s, std::fabs(double(d.w))) / kRadiansPerDegree);
}

Quat slerp(Quat a, Quat b, float t) { return slerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f)); }

Quat slerpUnclamped(Quat a, Quat b, float t) {
  float d = dot(a, b);
  if (d < 0.0f) {  // q and -q are the same rotation: take the shorter arc
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  if (d > 0.9995f) {  // nearly equal: the arc is a straight line, sin() would be ~0
    return normalized({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
  }
  const float theta = std::acos(std::min(d, 1.0f));
  const float sinTheta = std::sin(theta);
  const float wa = std::sin((1.0f - t) * theta) / sinTheta;
  const float wb = std::sin(t * theta) / sinTheta;
  return normalized({wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w});
}

}  // namespace engine
