#include "engine/ui/rect_transform.h"

namespace engine {

void RectTransform::stretch() {
  anchorMin = {0.0f, 0.0f};
  anchorMax = {1.0f, 1.0f};
  anchoredPosition = {0.0f, 0.0f};
  sizeDelta = {0.0f, 0.0f};
}

UiRect RectTransform::placeIn(const UiRect& parent, float scale) const {
  const Vec2 lo = parent.min() + engine::scale(anchorMin, parent.size());
  const Vec2 hi = parent.min() + engine::scale(anchorMax, parent.size());
  const Vec2 size = hi - lo + sizeDelta * scale;
  const Vec2 at = pivotIn(parent, scale);
  return UiRect::fromMinSize(at - engine::scale(pivot, size), size);
}

Vec2 RectTransform::pivotIn(const UiRect& parent, float scale) const {
  const Vec2 lo = parent.min() + engine::scale(anchorMin, parent.size());
  const Vec2 hi = parent.min() + engine::scale(anchorMax, parent.size());
  // The anchored position is measured from the point of the anchor region
  // that the pivot names, so a pivot at a corner keeps that corner in place.
  return lo + engine::scale(hi - lo, pivot) + anchoredPosition * scale;
}

}  // namespace engine
