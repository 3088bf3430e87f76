// Placeholder bodies until the run's controllers land; replaced wholesale.
#include "game/enemies/EnemyController.h"

#include "engine/core/scene_object.h"

void EnemyController::awake() { instance = this; }

void EnemyController::start() {}

void EnemyController::update() {}

void EnemyController::onDestroy() {
  if (instance == this) instance = nullptr;
}

void EnemyController::PlayGame() {}

void EnemyController::PullPlayer() {}

void EnemyController::setChaseTimeStart() {}
