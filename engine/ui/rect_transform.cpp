#include "engine/ui/rect_transform.h"

#include <cstring>
#include <typeinfo>

#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "engine/ui/ui_system.h"

namespace engine {

RectTransform::~RectTransform() {
  // The object's Transform outlives its components.
  if (observing_) transform().removeObserver(*this);
}

void RectTransform::awake() {
  transform().addObserver(*this);
  observing_ = true;
  layoutDue();
}

void RectTransform::onEnable() { layoutDue(); }

void RectTransform::onDisable() { layoutDue(); }

void RectTransform::transformMoved() {
  // Once the layout is due, what changed no longer matters.
  UiSystem* ui = UiSystem::current();
  if (ui && !ui->isLayoutDue() && scales() != laidOutScales_) ui->layoutDue();
  // A Transform that moved tells nobody of its next change until asked to,
  // and a mere move lays nothing out to bring it up to date.
  transform().listenAgain();
}

uint64_t RectTransform::scales() const {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
  for (const SceneObject* o = &object(); o; o = o->parent()) {
    const Vec3 k = o->transform().localScale();
    uint32_t x, y;
    std::memcpy(&x, &k.x, sizeof x);
    std::memcpy(&y, &k.y, sizeof y);
    mix(x);
    mix(y);
    mix(reinterpret_cast<uintptr_t>(o->parent()));
  }
  return h;
}

void RectTransform::layoutDue() {
  if (UiSystem* ui = UiSystem::current()) ui->layoutDue();
}

void RectTransform::change(Vec2& field, Vec2 v) {
  if (field.x == v.x && field.y == v.y) return;
  field = v;
  layoutDue();
}

RectTransform* RectTransform::of(const SceneObject& o) {
  static const TypeInfo* type = nullptr;
  if (!type) type = TypeRegistry::global().find(typeid(RectTransform));
  for (const auto& c : o.components()) {
    if (type ? c->typeInfo() == type : dynamic_cast<RectTransform*>(c.get()) != nullptr)
      return static_cast<RectTransform*>(c.get());
  }
  return nullptr;
}

void RectTransform::stretch() {
  setAnchorMin({0.0f, 0.0f});
  setAnchorMax({1.0f, 1.0f});
  setAnchoredPosition({0.0f, 0.0f});
  setSizeDelta({0.0f, 0.0f});
}

UiRect RectTransform::placeIn(const UiRect& parent, float scale) const {
  const Vec2 lo = parent.min() + engine::scale(anchorMin_, parent.size());
  const Vec2 hi = parent.min() + engine::scale(anchorMax_, parent.size());
  const Vec2 size = hi - lo + sizeDelta_ * scale;
  const Vec2 at = pivotIn(parent, scale);
  return UiRect::fromMinSize(at - engine::scale(pivot_, size), size);
}

Vec2 RectTransform::pivotIn(const UiRect& parent, float scale) const {
  const Vec2 lo = parent.min() + engine::scale(anchorMin_, parent.size());
  const Vec2 hi = parent.min() + engine::scale(anchorMax_, parent.size());
  // The anchored position is measured from the point of the anchor region
  // that the pivot names, so a pivot at a corner keeps that corner in place.
  return lo + engine::scale(hi - lo, pivot_) + anchoredPosition_ * scale;
}

}  // namespace engine
