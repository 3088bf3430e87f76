#pragma once
// What a component is told when its object's collider starts touching
// another: the other collider, its object, where they touch and the contact
// normal, which points from the other collider toward the receiver.
#include <string>

#include "engine/math/vec3.h"

namespace engine {

class Collider;
class SceneObject;

struct Collision {
  Collider* collider = nullptr;
  SceneObject* object = nullptr;
  Vec3 point;
  Vec3 normal;

  const std::string& name() const;
  const std::string& tag() const;
};

}  // namespace engine
