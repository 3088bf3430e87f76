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
#include "engine/core/component.h"
#include "engine/math/vec2.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class RectTransform : public Component {
public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0.0f, 0.0f};
  Vec2 sizeDelta{100.0f, 100.0f};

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
  void setLaidOutRect(const UiRect& r) { rect_ = r; }

private:
  UiRect rect_;
};

}  // namespace engine
