/*
 * Keeps a sphere's radius and describes it as a collider shape; only a radius that differs is
 * announced through shapeChanged.
 */
#include "engine/physics/sphere_collider.h"

#include "engine/physics/internal/collider_shape.h"

namespace engine {

void SphereCollider::setRadius(float radius) {
  if (radius_ == radius) return;
  radius_ = radius;
  shapeChanged();
}

ColliderShape SphereCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Sphere;
  s.radius = radius_;
  return s;
}

}  // namespace engine
