// Placeholder bodies until the run's controllers land; replaced wholesale.
#include "game/enemies/EnemyRightController.h"

#include "engine/core/scene_object.h"

void EnemyRightController::awake() { instance = this; }

void EnemyRightController::start() {}

void EnemyRightController::update() {}

void EnemyRightController::onDestroy() {
  if (instance == this) instance = nullptr;
}

void EnemyRightController::PlayGame(float /*speed*/) {}

void EnemyRightController::StartGame() {}
