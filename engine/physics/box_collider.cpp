/*
 * Describes the box, before scaling, as a ColliderShape, and calls shapeChanged only when the size
 * really differs.
 */
#include "engine/physics/box_collider.h"

#include "engine/physics/internal/collider_shape.h"

namespace engine {

void BoxCollider::setSize(Vec3 size) {
  if (size_ == size) return;
  size_ = size;
  shapeChanged();
}

ColliderShape BoxCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Box;
  s.size = size_;
  return s;
}

}  // namespace engine
