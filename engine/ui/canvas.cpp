/*
 * Turns a screen size into the canvas's pixels per unit, and keeps the canvas registered with the
 * current UiSystem while it is enabled.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/ui_system.h"

namespace engine {

float Canvas::scaleFactorFor(int screenWidth, int screenHeight) const {
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screenWidth <= 0 || screenHeight <= 0)
    return 1.0f;
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  const float byWidth = std::log2(static_cast<float>(screenWidth) / referenceResolution.x);
  const float byHeight = std::log2(static_cast<float>(screenHeight) / referenceResolution.y);
  // At 1440x1280 against 720x1280 and match 0.5 the logs are 1 and 0, so the scale is 2^0.5, about
  // 1.41.
  return std::exp2(byWidth + (byHeight - byWidth) * match);
}

void Canvas::onEnable() {
  if (UiSystem* ui = UiSystem::current()) ui->addCanvas(this);
}

void Canvas::onDisable() {
  if (UiSystem* ui = UiSystem::current()) ui->removeCanvas(this);
}

}  // namespace engine
