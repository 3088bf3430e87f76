// Placeholder bodies until the run's controllers land; replaced wholesale.
#include "game/enemies/EnemyLeftController.h"

#include "engine/core/scene_object.h"

void EnemyLeftController::awake() { instance = this; }

void EnemyLeftController::start() {}

void EnemyLeftController::update() {}

void EnemyLeftController::onDestroy() {
  if (instance == this) instance = nullptr;
}

void EnemyLeftController::PlayGame() {}

void EnemyLeftController::Reset() {}
