#pragma once
// What a collider asks the physics world to build: the shape in the
// collider's own units, before the object's scale is applied.
#include "engine/math/vec3.h"

namespace engine {

struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule };
  Kind kind = Kind::Box;
  Vec3 size = Vec3::one();  // box: full size
  float radius = 0.5f;      // sphere and capsule
  float height = 2.0f;      // capsule: end to end, caps included
  int direction = 1;        // capsule: its axis, 0 = x, 1 = y, 2 = z

  bool operator==(const ColliderShape&) const = default;
};

}  // namespace engine
