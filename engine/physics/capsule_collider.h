#pragma once
// A capsule along one local axis (0 = x, 1 = y, 2 = z); `height` runs end to
// end, caps included, and is never less than the diameter.
#include "engine/physics/collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
  float radius() const { return radius_; }
  void setRadius(float radius);
  float height() const { return height_; }
  void setHeight(float height);
  int direction() const { return direction_; }
  // Values outside 0..2 are clamped.
  void setDirection(int axis);
  ColliderShape shape() const override;

private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace engine
