/*
 * Tests a point against an upright rectangle centred on the object's position plus the scaled
 * offset, edges included.
 */
#include "engine/physics/box_collider_2d.h"

#include <cmath>

#include "engine/core/transform.h"

namespace engine {

bool BoxCollider2D::overlapPoint(Vec2 worldPoint) const {
  const Vec3 position = transform().position();
  const Vec3 scale = transform().lossyScale();
  const Vec2 s{scale.x, scale.y};
  const Vec2 centre = Vec2{position.x, position.y} + engine::scale(offset, s);
  // A mirrored object has a negative scale, and a negative half size would reject every point.
  const Vec2 half = engine::scale(size, Vec2{std::fabs(s.x), std::fabs(s.y)}) * 0.5f;
  const Vec2 d = worldPoint - centre;
  return std::fabs(d.x) <= half.x && std::fabs(d.y) <= half.y;
}

}  // namespace engine
