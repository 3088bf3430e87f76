#pragma once
// The base of the flat colliders used for picking objects with the pointer.
// They lie in the object's x-y plane at its world position (z is ignored)
// and are plain geometry: they take no part in the 3D world.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/math/vec2.h"

namespace engine {

class Collider2D : public Component {
public:
  Collider2D();

  // Shifts the shape from the object's position, in its local units.
  Vec2 offset = Vec2::zero();

  uint64_t creationIndex() const { return creationIndex_; }
  virtual bool overlapPoint(Vec2 worldPoint) const = 0;

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

private:
  uint64_t creationIndex_;
};

}  // namespace engine
