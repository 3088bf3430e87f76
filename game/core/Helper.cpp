#include "game/core/Helper.h"

#include "engine/core/scene_object.h"
#include "engine/input/screen.h"
#include "engine/render/camera.h"

using engine::SceneObject;
using engine::Vec3;

namespace {

template <class Match>
SceneObject* findDepthFirst(SceneObject* o, const Match& match) {
  if (!o) return nullptr;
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

SceneObject* Helper::FinObjectChildContainName(SceneObject* parent, std::string_view name) {
  return findDepthFirst(parent, [&](const std::string& n) { return n.find(name) != std::string::npos; });
}

engine::Bounds Helper::OrthographicBounds(const engine::Camera& camera) {
  const float aspect = static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
  const float height = 2.0f * camera.orthographicSize;
  return {camera.transform().position(), {aspect * height, height, 0.0f}};
}
