/*
 * Casts a ray, given as a start and its whole displacement, against shapes centred on the
 * coordinate origin, and gives the fraction of the displacement at which the surface is entered,
 * with the outward normal there. The box narrows an interval axis by axis; the sphere and capsule
 * share one quadratic. A start inside the shape, or an entry beyond fraction 1, gives no hit.
 */
#include "engine/physics/internal/shape_raycast.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float component(Vec3 v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

Vec3 unitAxis(int axis, float sign) {
  Vec3 n = Vec3::zero();
  (axis == 0 ? n.x : axis == 1 ? n.y : n.z) = sign;
  return n;
}

// The first time t >= 0 at which |p + t d| = r, for p outside the sphere.
std::optional<float> enterSphere(Vec3 p, Vec3 d, float r) {
  const float a = dot(d, d);
  const float b = dot(p, d);
  const float c = dot(p, p) - r * r;
  if (a <= 0 || c <= 0 || b >= 0) return std::nullopt;  // no motion, inside, or moving away
  // For p = (-3,0,0), d = (4,0,0), r = 1: a = 16, b = -12, c = 8, disc = 16, and the smaller root
  // is (12 - 4) / 16 = 0.5.
  const float disc = b * b - a * c;
  if (disc < 0) return std::nullopt;
  return (-b - std::sqrt(disc)) / a;
}

}  // namespace

std::optional<ShapeRayHit> rayBox(Vec3 origin, Vec3 delta, Vec3 half) {
  float enter = -INFINITY, leave = INFINITY;
  int enterAxis = -1;
  float enterSign = 0;
  for (int axis = 0; axis < 3; ++axis) {
    const float o = component(origin, axis), d = component(delta, axis), h = component(half, axis);
    // Parallel to these two faces there is nothing to divide by: outside them is a miss, between
    // them the axis sets no limit.
    if (d == 0) {
      if (o < -h || o > h) return std::nullopt;
      continue;
    }
    float near = (-h - o) / d, far = (h - o) / d;
    float sign = -1;  // entering through the -h face
    if (near > far) {
      std::swap(near, far);
      sign = 1;
    }
    // On a tie, as at an edge, the lower axis keeps the normal.
    if (near > enter) {
      enter = near;
      enterAxis = axis;
      enterSign = sign;
    }
    leave = std::min(leave, far);
    if (enter > leave) return std::nullopt;
  }
  // With no motion no axis was chosen; a negative entry means the start is inside or past the box.
  if (enterAxis < 0 || enter < 0 || enter > 1) return std::nullopt;
  return ShapeRayHit{enter, unitAxis(enterAxis, enterSign)};
}

std::optional<ShapeRayHit> raySphere(Vec3 origin, Vec3 delta, float radius) {
  const std::optional<float> t = enterSphere(origin, delta, radius);
  if (!t || *t > 1) return std::nullopt;
  return ShapeRayHit{*t, normalized(origin + delta * *t)};
}

std::optional<ShapeRayHit> rayCapsule(Vec3 origin, Vec3 delta, float radius, float halfStraight, int axis) {
  // Inside: closer to the core segment than the radius.
  const float along = std::clamp(component(origin, axis), -halfStraight, halfStraight);
  const Vec3 core = unitAxis(axis, along);
  // Without this, a start in the straight part could report entering an end sphere from within.
  if (sqrLength(origin - core) <= radius * radius) return std::nullopt;

  // The surface is entered first through the side or one of the end spheres.
  std::optional<ShapeRayHit> best;
  auto keep = [&](float t, Vec3 normal) {
    if (t >= 0 && t <= 1 && (!best || t < best->fraction)) best = ShapeRayHit{t, normal};
  };
  const Vec3 e = unitAxis(axis, 1);
  // Without the part along the axis the side becomes a circle, and t is still a fraction of the
  // full delta.
  const Vec3 oFlat = origin - e * component(origin, axis);
  const Vec3 dFlat = delta - e * component(delta, axis);
  if (std::optional<float> t = enterSphere(oFlat, dFlat, radius)) {
    const Vec3 p = origin + delta * *t;
    if (std::fabs(component(p, axis)) <= halfStraight) keep(*t, normalized(oFlat + dFlat * *t));
  }
  for (float end : {-halfStraight, halfStraight}) {
    const Vec3 c = e * end;
    if (std::optional<float> t = enterSphere(origin - c, delta, radius)) keep(*t, normalized(origin + delta * *t - c));
  }
  return best;
}

}  // namespace engine
