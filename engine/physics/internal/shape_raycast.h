#pragma once
// Exact ray tests against the collider shapes, in the shape's own frame
// (centred on it, axes along its local axes, already scaled). The segment
// runs from `origin` to `origin + delta`; a hit gives the fraction of it
// travelled and the outward normal. A segment that starts inside a shape does
// not hit it: a probe standing in a wall sees what lies beyond.
#include <optional>

#include "engine/math/vec3.h"

namespace engine {

struct ShapeRayHit {
  float fraction = 0.0f;
  Vec3 normal;
};

std::optional<ShapeRayHit> rayBox(Vec3 origin, Vec3 delta, Vec3 halfExtents);
std::optional<ShapeRayHit> raySphere(Vec3 origin, Vec3 delta, float radius);
// A capsule along local axis `axis` (0 = x, 1 = y, 2 = z): a straight part
// from -halfStraight to +halfStraight with a half sphere of `radius` on each end.
std::optional<ShapeRayHit> rayCapsule(Vec3 origin, Vec3 delta, float radius, float halfStraight, int axis);

}  // namespace engine
