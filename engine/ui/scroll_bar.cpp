/*
 * Cuts the handle's rect out of the bar's, with size and value held to 0..1 so that the handle
 * cannot leave the bar.
 */
#include "engine/ui/scroll_bar.h"

#include <algorithm>

namespace engine {

UiRect ScrollBar::handleRect(const UiRect& bar) const {
  const float s = std::clamp(size, 0.0f, 1.0f);
  const float v = std::clamp(value, 0.0f, 1.0f);
  // Start and end of the handle as fractions of the bar, from its start.
  const float from = v * (1.0f - s);
  // Size 0.2 at value 0.5 covers 0.4 to 0.6; at value 1 it covers 0.8 to 1, the handle's end on
  // the bar's end.
  const float to = from + s;
  UiRect h = bar;
  switch (direction) {
    case ScrollDirection::LeftToRight:
      h.xMin = bar.xMin + from * bar.width();
      h.xMax = bar.xMin + to * bar.width();
      break;
    case ScrollDirection::RightToLeft:
      h.xMax = bar.xMax - from * bar.width();
      h.xMin = bar.xMax - to * bar.width();
      break;
    case ScrollDirection::BottomToTop:
      h.yMin = bar.yMin + from * bar.height();
      h.yMax = bar.yMin + to * bar.height();
      break;
    case ScrollDirection::TopToBottom:
      h.yMax = bar.yMax - from * bar.height();
      h.yMin = bar.yMax - to * bar.height();
      break;
  }
  return h;
}

}  // namespace engine
