// Placeholder bodies until the run's controllers land; replaced wholesale.
#include "game/enemies/EnemyCenterController.h"

#include "engine/core/scene_object.h"

void EnemyCenterController::awake() { instance = this; }

void EnemyCenterController::start() {}

void EnemyCenterController::update() {}

void EnemyCenterController::onDestroy() {
  if (instance == this) instance = nullptr;
}

void EnemyCenterController::PlayGame(float /*speed*/) {}

void EnemyCenterController::StartGame() {}
