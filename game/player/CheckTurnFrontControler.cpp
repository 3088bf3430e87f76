// Placeholder bodies until the run's controllers land; replaced wholesale.
#include "game/player/CheckTurnFrontControler.h"

#include "engine/core/scene_object.h"

void CheckTurnFrontControler::awake() { instance = this; }

void CheckTurnFrontControler::start() {}

void CheckTurnFrontControler::onDestroy() {
  if (instance == this) instance = nullptr;
}

void CheckTurnFrontControler::onTriggerEnter(engine::Collider& /*other*/) {}

void CheckTurnFrontControler::onTriggerExit(engine::Collider& /*other*/) {}
