#pragma once
// Where a user-interface element sits inside its parent's rect, the usual
// anchored way: the anchors pick a region of the parent's rect (0..1 each
// way, 0 at the left and the bottom); the element's rect is that region grown
// by sizeDelta and moved by anchoredPosition, about the pivot (0..1 inside the
// element). With both anchors on one point the element has a fixed size
// (sizeDelta) at a fixed distance from that point; with anchors at 0 and 1 it
// stretches with its parent, sizeDelta being how much larger it is.
//
// Positions and sizes are in canvas units: the canvas multiplies them by its
// scale factor. The Transform's x and y scale scale the element and its
// children about the pivot (pop-up animations); its rotation is not used.
//
// The interface is laid out again only when something it is laid out from
// changed, and an element says so: a value set here, the element going live
// or dark, its Transform or one above it scaled or moved to another parent.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/transform_observer.h"
#include "engine/math/vec2.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class RectTransform : public Component, private TransformObserver {
public:
  RectTransform() = default;
  ~RectTransform() override;

  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 anchoredPosition() const { return anchoredPosition_; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  void setAnchorMin(Vec2 v) { change(anchorMin_, v); }
  void setAnchorMax(Vec2 v) { change(anchorMax_, v); }
  void setPivot(Vec2 v) { change(pivot_, v); }
  void setAnchoredPosition(Vec2 v) { change(anchoredPosition_, v); }
  void setSizeDelta(Vec2 v) { change(sizeDelta_, v); }

  // Fills the parent: anchors at its corners, no size difference, no offset.
  void stretch();

  // The element's rect inside `parent` (pixels, y up), before any Transform
  // scale, at `scale` pixels per canvas unit.
  UiRect placeIn(const UiRect& parent, float scale) const;
  // The pivot's place inside `parent`, the point the Transform's scale is about.
  Vec2 pivotIn(const UiRect& parent, float scale) const;

  // Where the element was on the screen at the last layout (pixels, y up);
  // empty until its canvas has been laid out with it active.
  const UiRect& rect() const { return rect_; }
  void setLaidOutRect(const UiRect& r) {
    rect_ = r;
    laidOutScales_ = scales();
  }

  // The object's RectTransform, or null: found by its registered type, as
  // the walks of the interface look for it at every element.
  static RectTransform* of(const SceneObject& o);

  void awake() override;
  void onEnable() override;
  void onDisable() override;

private:
  void change(Vec2& field, Vec2 v);
  void transformMoved() override;
  static void layoutDue();
  // What the layout reads of the Transforms from here up: each one's x and y
  // scale and its parent. Moves and turns change nothing of the layout (the
  // HUD's coin target follows its icon in the world every frame).
  uint64_t scales() const;

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 anchoredPosition_{0.0f, 0.0f};
  Vec2 sizeDelta_{100.0f, 100.0f};
  UiRect rect_;
  uint64_t laidOutScales_ = 0;
  bool observing_ = false;
};

}  // namespace engine
