#include "engine/core/scene_object.h"

#include <algorithm>

#include "engine/core/invariant.h"
#include "engine/core/scene.h"
#include "engine/core/type_registry.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

bool SceneObject::activeInHierarchy() const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (!o->active_) return false;
  return true;
}

// Tells the enabled components of this object and of its active descendants
// that they went live or dark.
void SceneObject::notifyActive() {
  // Walked by index, not by iterator: a hook may add components or children
  // here (an effect made in onEnable), which must not invalidate the walk;
  // those get their own onEnable when they wake, and goLive keeps anyone
  // from hearing it twice. A component still waiting for its awake (a build
  // is open) hears nothing before it; the end of the build tells it.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->awoken_ && !c->destroyed_) c->goLive(c->isActiveAndEnabled());
  }
  for (size_t i = 0; i < children_.size(); ++i)
    if (children_[i]->active_) children_[i]->notifyActive();
}

void SceneObject::propagateActive(bool wasActive) {
  const bool nowActive = activeInHierarchy();
  if (nowActive == wasActive) return;
  notifyActive();
}

void SceneObject::setActive(bool active) {
  if (active_ == active) return;
  if (active) transform_.snap();
  const bool wasActive = activeInHierarchy();
  active_ = active;
  propagateActive(wasActive);
}

void SceneObject::setParent(SceneObject* parent, bool keepWorld) {
  if (parent == parent_ || parent == this || (parent && parent->isDescendantOf(this))) return;
  // The two scenes' lists would each hold half of the family.
  if (!ENGINE_CHECK(!parent || parent->scene_ == scene_)) return;
  const Vec3 position = transform_.position();
  const Quat rotation = transform_.rotation();
  const Vec3 size = transform_.lossyScale();
  const bool wasActive = activeInHierarchy();

  if (parent_) std::erase(parent_->children_, this);
  else scene_->rootRemoved(this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  else scene_->rootAdded(this);
  transform_.parentChanged();

  if (keepWorld) {
    transform_.setPosition(position);
    transform_.setRotation(rotation);
    // Its size too: a coin lent to a scaled patch must not grow with it.
    const Vec3 parentSize = parent_ ? parent_->transform_.lossyScale() : Vec3::one();
    const Vec3 local = transform_.localScale();
    auto keep = [](float world, float parent, float current) { return parent != 0 ? world / parent : current; };
    transform_.setLocalScale({keep(size.x, parentSize.x, local.x), keep(size.y, parentSize.y, local.y),
                              keep(size.z, parentSize.z, local.z)});
  }
  propagateActive(wasActive);
}

bool SceneObject::isDescendantOf(const SceneObject* ancestor) const {
  for (const SceneObject* o = parent_; o; o = o->parent_)
    if (o == ancestor) return true;
  return false;
}

std::string SceneObject::path() const {
  std::string p = name_;
  for (const SceneObject* o = parent_; o; o = o->parent_) p = o->name_ + "/" + p;
  return p;
}

SceneObject* SceneObject::findChild(std::string_view relativePath) const {
  const SceneObject* at = this;
  while (!relativePath.empty()) {
    const size_t slash = relativePath.find('/');
    const std::string_view part = relativePath.substr(0, slash);
    const SceneObject* next = nullptr;
    for (const SceneObject* c : at->children_)
      if (c->name_ == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    at = next;
    relativePath = slash == std::string_view::npos ? std::string_view{} : relativePath.substr(slash + 1);
  }
  return at == this ? nullptr : const_cast<SceneObject*>(at);
}

Component* SceneObject::addComponent(std::unique_ptr<Component> component, uint32_t hooks) {
  Component* c = component.get();
  c->object_ = this;
  c->hooks_ = hooks;
  c->type_ = TypeRegistry::global().find(typeid(*c));
  components_.push_back(std::move(component));
  scene_->adopt(c);
  return c;
}

Component* SceneObject::getComponent(std::string_view typeName) const {
  for (const auto& c : components_)
    if (c->typeInfo() && c->typeInfo()->isA(typeName)) return c.get();
  return nullptr;
}

}  // namespace engine
