#pragma once
// A text label: UTF-8 text drawn inside its rect at fontSize canvas units,
// aligned to a corner, an edge's middle or the centre, wrapped at the rect's
// width when `wrap` is on. An outline and a drop shadow keep it readable over
// the moving game.
#include <string>

#include "engine/core/component.h"
#include "engine/math/vec2.h"
#include "engine/ui/color.h"

namespace engine {

enum class TextAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

class Label : public Component {
public:
  std::string text;
  float fontSize = 36.0f;
  Color color = Color::black();
  TextAlignment alignment = TextAlignment::MiddleCenter;
  bool bold = false;
  bool wrap = true;
  bool outline = false;
  Color outlineColor = Color::black();
  float outlineWidth = 2.0f;  // canvas units
  bool shadow = false;
  Color shadowColor{0.0f, 0.0f, 0.0f, 0.5f};
  Vec2 shadowOffset{2.0f, -2.0f};  // canvas units, y up
};

}  // namespace engine
