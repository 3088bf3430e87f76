#pragma once
// An object of a scene: a name, a tag, a layer, an active flag, a transform,
// children and components. Objects are made and destroyed through their Scene.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace engine {

class Component;
class Scene;
struct TypeInfo;

class SceneObject {
public:
  SceneObject(Scene& scene, std::string name);
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject();

  Scene& scene() const { return *scene_; }
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer) {
    if (layer_ == layer) return;
    layer_ = layer;
    ++layerChanges_;
  }
  // Counts every change of any object's layer (the physics world looks at
  // its bodies' layers only when it rose).
  static uint64_t layerChanges() { return layerChanges_; }

  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  void setActive(bool active);
  bool isDestroyed() const { return destroyed_; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  SceneObject* parent() const { return parent_; }
  const std::vector<SceneObject*>& children() const { return children_; }
  SceneObject* child(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
  // Room for `more` children beyond those it has, so that parenting that
  // many here later (pooled objects laid on a track piece) allocates nothing.
  void reserveChildren(size_t more) { children_.reserve(children_.size() + more); }
  // Moves the object under `parent` (null: to the root). With keepWorld the
  // object keeps its world position, rotation and size; otherwise its local
  // pose is kept.
  void setParent(SceneObject* parent, bool keepWorld = true);
  bool isDescendantOf(const SceneObject* ancestor) const;
  // "Root/Child/Grandchild", as content and the console name objects.
  std::string path() const;
  // The first descendant (not this object) at a relative path "A/B".
  SceneObject* findChild(std::string_view relativePath) const;

  template <class T, class... Args>
  T* addComponent(Args&&... args);
  Component* addComponent(std::unique_ptr<Component> component, uint32_t hooks);

  template <class T>
  T* getComponent() const;
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> getComponents() const;
  // Calls visit(T&) for each component of type T, in order, collecting
  // nothing (paths that run while the game plays must not allocate).
  template <class T, class Visit>
  void forEachComponent(Visit&& visit) const;
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
  // By registered type name (content and console paths).
  Component* getComponent(std::string_view typeName) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
  friend class Scene;
  void propagateActive(bool wasActive);
  void notifyActive();
  template <class T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive) const;

  Scene* scene_;
  size_t index_ = 0;  // place in the scene's creation-ordered list
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  static inline uint64_t layerChanges_ = 0;
  bool active_ = true;
  bool destroyed_ = false;
  Transform transform_;
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T, class... Args>
T* SceneObject::addComponent(Args&&... args) {
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = component.get();
  addComponent(std::move(component), Component::hooksOf<T>());
  return raw;
}

template <class T>
T* SceneObject::getComponent() const {
  for (const auto& c : components_)
    if (T* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T, class Visit>
void SceneObject::forEachComponent(Visit&& visit) const {
  for (const auto& c : components_)
    if (T* t = dynamic_cast<T*>(c.get())) visit(*t);
}

template <class T>
void SceneObject::collectInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !active_) return;
  for (const auto& c : components_)
    if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  for (const SceneObject* child : children_) child->collectInChildren(out, includeInactive);
}

// The first in the order getComponentsInChildren lists them, found without
// collecting the rest (it is called while the game plays).
template <class T>
T* SceneObject::getComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !active_) return nullptr;
  for (const auto& c : components_)
    if (T* t = dynamic_cast<T*>(c.get())) return t;
  for (const SceneObject* child : children_)
    if (T* t = child->getComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  collectInChildren(out, includeInactive);
  return out;
}

template <class T>
T* Component::getComponent() const {
  return object_->getComponent<T>();
}

}  // namespace engine
