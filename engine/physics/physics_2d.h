#pragma once
// Picking with flat colliders: which one lies under a point of the world's
// x-y plane.
#include <vector>

#include "engine/math/vec2.h"

namespace engine {

class Collider2D;

class Physics2D {
public:
  // The first enabled 2D collider of an active object, in creation order,
  // that contains the point; null when none does.
  static Collider2D* overlapPoint(Vec2 worldPoint);

  // Kept by the colliders themselves as they are enabled and disabled.
  static void add(Collider2D& c);
  static void remove(Collider2D& c);

private:
  static std::vector<Collider2D*>& live();
};

}  // namespace engine
