#pragma once
// An image: a sprite from content/sprites (see sprite_library.h) drawn in
// its rect, or a plain rect of its colour when it names none. Only
// `fillAmount` of it shows: the left part (Horizontal), the bottom part
// (Vertical), or a sector swept from the top (Radial360), clockwise unless
// fillClockwise is off.
#include <string>

#include "engine/core/component.h"
#include "engine/ui/color.h"

namespace engine {

enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Component {
public:
  std::string sprite;  // empty: a plain rect
  Color color = Color::white();
  float fillAmount = 1.0f;  // 0..1
  FillMethod fillMethod = FillMethod::Horizontal;
  bool fillClockwise = true;
  // Keep the sprite's own width-to-height ratio, centred in the rect.
  bool preserveAspect = false;
  // Takes presses, so that buttons below it do not.
  bool raycastTarget = false;
};

}  // namespace engine
