#pragma once
// A rectangle `size` wide and high, scaled with the object (its rotation is
// ignored: pickable items stand upright).
#include "engine/physics/collider_2d.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
  Vec2 size = Vec2::one();

  bool overlapPoint(Vec2 worldPoint) const override;
};

}  // namespace engine
