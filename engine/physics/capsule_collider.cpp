/*
 * Describes the capsule, before scaling, as a ColliderShape; each setter stores its value and
 * calls shapeChanged only on a real change.
 */
#include "engine/physics/capsule_collider.h"

#include <algorithm>

#include "engine/physics/internal/collider_shape.h"

namespace engine {

void CapsuleCollider::setRadius(float radius) {
  if (radius_ == radius) return;
  radius_ = radius;
  shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
  if (height_ == height) return;
  height_ = height;
  shapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
  // Clamped before the comparison, so setDirection(5) on a capsule already along z changes
  // nothing.
  axis = std::clamp(axis, 0, 2);
  if (direction_ == axis) return;
  direction_ = axis;
  shapeChanged();
}

ColliderShape CapsuleCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Capsule;
  s.radius = radius_;
  s.height = height_;
  s.direction = direction_;
  return s;
}

}  // namespace engine
