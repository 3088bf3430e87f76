#pragma once
// Small scene operations kept for the game's tools. Nothing in the rules
// calls them; the console and tests can.
#include <string_view>

#include "engine/math/bounds.h"
#include "engine/math/vec3.h"

namespace engine {
class Camera;
class SceneObject;
}  // namespace engine

class Helper {
public:
  static engine::Vec3 SetTranformX(engine::Vec3 v, float x);
  static engine::Vec3 SetTranformY(engine::Vec3 v, float y);
  static engine::Vec3 SetTranformZ(engine::Vec3 v, float z);

  // The first of `parent` and its descendants (depth first, inactive ones
  // included) whose name equals / contains `name`; null when none does.
  static engine::SceneObject* FinObjectChildByName(engine::SceneObject* parent, std::string_view name);
  static engine::SceneObject* FinObjectChildContainName(engine::SceneObject* parent, std::string_view name);

  // The object whose 2D collider lies under the primary pointer: the pointer
  // at depth 10 turned into a world point by the main camera, then picked
  // there. None when nothing is there or there is no main camera.
  static engine::SceneObject* PickObjectUnderPointer();
  // The object whose 2D collider lies at a world point (x and y); none when
  // nothing is there.
  static engine::SceneObject* PickObjectAt(engine::Vec3 worldPoint);

  // What an orthographic camera sees: centred on it, as wide as the screen's
  // aspect allows, no depth.
  static engine::Bounds OrthographicBounds(const engine::Camera& camera);
};
