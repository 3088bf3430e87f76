#pragma once
// The first thing a line or ray cast met.
#include <string>

#include "engine/math/vec3.h"

namespace engine {

class Collider;
class SceneObject;
class Transform;

struct RaycastHit {
  Vec3 point;
  Vec3 normal;
  float distance = 0.0f;  // from the start of the cast
  Collider* collider = nullptr;

  // The hit collider's object, or null for an empty hit.
  SceneObject* object() const;
  Transform* transform() const;
  // Empty text for an empty hit.
  const std::string& name() const;
  const std::string& tag() const;
};

}  // namespace engine
