#pragma once
// Something that can be made into objects of a scene: a template (prefab)
// loaded from content. Components refer to templates through fields of type
// `const Template*` and make copies with Scene::instantiate.
#include <string>

namespace engine {

class Scene;
class SceneObject;

class Template {
public:
  virtual ~Template() = default;
  virtual const std::string& name() const = 0;
  // Makes a fresh copy under `parent` (null: the scene root); its components
  // have had their awake call when this returns.
  virtual SceneObject* instantiate(Scene& scene, SceneObject* parent) const = 0;
};

}  // namespace engine
