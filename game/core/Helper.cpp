/*
 * Stateless helpers for replacing one coordinate of a vector, searching an object tree by name,
 * picking the 2D object under the pointer and measuring an orthographic view. Both name searches
 * share one depth-first walk, and the pointer pick converts screen to world before handing over to
 * the point test.
 */
#include "game/core/Helper.h"

#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/camera.h"

using engine::SceneObject;
using engine::Vec3;

namespace {

template <class Match>
SceneObject* findDepthFirst(SceneObject* o, const Match& match) {
  if (!o) return nullptr;
  // The starting object is tested before its children, so a search can return the parent itself;
  // among several matches, the first in depth-first order wins.
  if (match(o->name())) return o;
  for (SceneObject* child : o->children())
    if (SceneObject* found = findDepthFirst(child, match)) return found;
  return nullptr;
}

}  // namespace

Vec3 Helper::SetTranformX(Vec3 v, float x) { return {x, v.y, v.z}; }
Vec3 Helper::SetTranformY(Vec3 v, float y) { return {v.x, y, v.z}; }
Vec3 Helper::SetTranformZ(Vec3 v, float z) { return {v.x, v.y, z}; }

SceneObject* Helper::FinObjectChildByName(SceneObject* parent, std::string_view name) {
  return findDepthFirst(parent, [&](const std::string& n) { return n == name; });
}

// Matches any part of the name, case-sensitively: "Run" finds "PlayerRun" but not "running".
SceneObject* Helper::FinObjectChildContainName(SceneObject* parent, std::string_view name) {
  return findDepthFirst(parent, [&](const std::string& n) { return n.find(name) != std::string::npos; });
}

SceneObject* Helper::PickObjectUnderPointer() {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return nullptr;
  const engine::Vec2 pointer = engine::Input::mousePosition();
  return PickObjectAt(camera->screenToWorldPoint({pointer.x, pointer.y, 10.0f}));
}

SceneObject* Helper::PickObjectAt(Vec3 worldPoint) {
  // A ray of no length in the flat world is a test of the point itself.
  engine::Collider2D* hit = engine::Physics2D::overlapPoint({worldPoint.x, worldPoint.y});
  return hit ? &hit->object() : nullptr;
}

engine::Bounds Helper::OrthographicBounds(const engine::Camera& camera) {
  const float aspect = static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
  // orthographicSize is half the view's height: size 5 on a 1920 by 1080 screen gives 10 high and
  // about 17.8 wide.
  const float height = 2.0f * camera.orthographicSize;
  return {camera.transform().position(), {aspect * height, height, 0.0f}};
}
