#pragma once
// The root of a user interface: its object's rect is the whole screen, and
// its descendants with a RectTransform are laid out inside it. Layouts are
// made for a reference resolution; the canvas scales them to the screen,
// matching its width (0), its height (1) or a blend of the two in between
// (the blend is taken on a logarithmic scale, so a screen twice as wide and
// half as tall keeps the scale 1 at 0.5).
//
// A Canvas below another one is laid out as part of the outer one.
#include "engine/core/component.h"
#include "engine/math/vec2.h"

namespace engine {

class Canvas : public Component {
public:
  Vec2 referenceResolution{720.0f, 1280.0f};
  float matchWidthOrHeight = 0.5f;

  // Pixels per canvas unit on a screen of that size.
  float scaleFactorFor(int screenWidth, int screenHeight) const;
  // At the last layout.
  float scaleFactor() const { return scaleFactor_; }
  void setLaidOutScale(float s) { scaleFactor_ = s; }

  // The user-interface service draws and hit-tests the canvases that are live.
  void onEnable() override;
  void onDisable() override;

private:
  float scaleFactor_ = 1.0f;
};

}  // namespace engine
