#pragma once
// On the HUD's coin counter ("FinishCoin"): keeps its object's world
// position at the point of the 3D world where the counter is seen, a little
// in front of the run camera, so that coins fly toward the counter on the
// screen. An interface element's transform has no place in the world of its
// own: its rect lives in screen pixels.
#include "engine/core/component.h"

class FinishCoinMarker : public engine::Component {
public:
  // How far in front of the camera the counter is met: nearer than the
  // character, so a coin flying from it comes toward the camera and shrinks.
  float depth = 20.0f;

  void lateUpdate() override;
};
