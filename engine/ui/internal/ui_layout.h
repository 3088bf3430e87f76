#pragma once
// Walks a canvas's live objects in drawing order (parents before children,
// children in sibling order) with each one's rect on the screen. Layout,
// hit-testing and drawing all walk the same way, so what is pressed is
// what is seen on top.
//
// Rects are in pixels with y up, like the pointer; the painter turns them
// upside down for ImGui, whose y grows downwards.
#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_rect.h"

namespace engine {

// A scale and an offset: where the Transform scales of an element's
// ancestors (and its own) put a point of its parent's layout.
struct UiScaling {
  Vec2 scale{1.0f, 1.0f};
  Vec2 offset{0.0f, 0.0f};

  Vec2 apply(Vec2 p) const { return engine::scale(p, scale) + offset; }
  UiRect apply(const UiRect& r) const {
    const Vec2 a = apply(r.min());
    const Vec2 b = apply(Vec2{r.xMax, r.yMax});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  }
  // This scaling followed, inside, by a scale of `k` about `about`.
  UiScaling scaledAbout(Vec2 about, Vec2 k) const {
    return {engine::scale(scale, k), engine::scale(scale, about - engine::scale(k, about)) + offset};
  }
};

// What the walk hands to its visitor for each live object.
struct UiPlace {
  UiRect rect;          // on the screen
  float pixelsPerUnit;  // the canvas scale times the Transform scales (for text and strokes)
};

class UiLayout {
public:
  // Calls visit(SceneObject&, const UiPlace&) for the canvas's object and each
  // active descendant; an inactive object hides its whole subtree.
  template <class Visit>
  static void walk(Canvas& canvas, int screenWidth, int screenHeight, Visit&& visit) {
    SceneObject& root = canvas.object();
    if (!root.activeInHierarchy()) return;
    const float s = canvas.scaleFactorFor(screenWidth, screenHeight);
    const UiRect screen{0.0f, 0.0f, static_cast<float>(screenWidth), static_cast<float>(screenHeight)};
    visit(root, UiPlace{screen, s});
    for (SceneObject* child : root.children()) walkObject(*child, screen, UiScaling{}, s, visit);
  }

private:
  template <class Visit>
  static void walkObject(SceneObject& o, const UiRect& parent, const UiScaling& outer, float s, Visit& visit) {
    if (!o.activeSelf()) return;
    const RectTransform* rt = RectTransform::of(o);
    // An object without a RectTransform (a plain group) takes its parent's rect.
    const UiRect local = rt ? rt->placeIn(parent, s) : parent;
    UiScaling inner = outer;
    const Vec3 k = o.transform().localScale();
    if (k.x != 1.0f || k.y != 1.0f) {
      const Vec2 about = rt ? rt->pivotIn(parent, s) : local.center();
      inner = outer.scaledAbout(about, {k.x, k.y});
    }
    visit(o, UiPlace{inner.apply(local), s * std::abs(inner.scale.y)});
    for (SceneObject* child : o.children()) walkObject(*child, local, inner, s, visit);
  }
};

}  // namespace engine
