// Placeholder bodies until the run's controllers land; replaced wholesale.
#include "game/player/CheckTurnControler.h"

#include "engine/core/scene_object.h"

void CheckTurnControler::awake() { instance = this; }

void CheckTurnControler::start() {}

void CheckTurnControler::update() {}

void CheckTurnControler::onDestroy() {
  if (instance == this) instance = nullptr;
}

void CheckTurnControler::onTriggerEnter(engine::Collider& /*other*/) {}

void CheckTurnControler::onTriggerExit(engine::Collider& /*other*/) {}
