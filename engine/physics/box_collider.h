#pragma once
// A box, `size` units along the object's local axes, scaled with the object.
#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
  Vec3 size() const { return size_; }
  void setSize(Vec3 size);
  ColliderShape shape() const override;

private:
  Vec3 size_ = Vec3::one();
};

}  // namespace engine
