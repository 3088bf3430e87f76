#pragma once
// A scroll bar used as a gauge: a track filling the rect and a handle that
// covers `size` of it (0..1), placed by `value` (0: at the start, 1: at the
// end) along `direction`. The save-me countdown shrinks its size from 1 to 0.
#include "engine/core/component.h"
#include "engine/ui/color.h"
#include "engine/ui/ui_rect.h"

namespace engine {

enum class ScrollDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class ScrollBar : public Component {
public:
  float size = 0.2f;
  float value = 0.0f;
  ScrollDirection direction = ScrollDirection::LeftToRight;
  Color trackColor{0.0f, 0.0f, 0.0f, 0.35f};
  Color handleColor = Color::white();

  // The handle inside the bar's rect (both in pixels, y up).
  UiRect handleRect(const UiRect& bar) const;
};

}  // namespace engine
