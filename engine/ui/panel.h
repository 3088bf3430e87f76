#pragma once
// A plain background rect. Panels are shown and hidden with their object's
// active flag. A panel takes the presses that land on it, so the buttons of
// a panel underneath cannot be pressed through it; a see-through container
// that must let presses through sets raycastTarget off.
#include "engine/core/component.h"
#include "engine/ui/color.h"

namespace engine {

class Panel : public Component {
public:
  Color color{1.0f, 1.0f, 1.0f, 0.9f};
  float cornerRadius = 0.0f;  // canvas units
  bool raycastTarget = true;
};

}  // namespace engine
