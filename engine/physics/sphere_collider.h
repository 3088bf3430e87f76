#pragma once
// A sphere; under a non-uniform scale it takes the largest axis.
#include "engine/physics/collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
  float radius() const { return radius_; }
  void setRadius(float radius);
  ColliderShape shape() const override;

private:
  float radius_ = 0.5f;
};

}  // namespace engine
