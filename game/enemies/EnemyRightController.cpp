/*
 * Supplies the right flyer's clips and publishes `instance`.
 */
#include "game/enemies/EnemyRightController.h"

EnemyRightController::EnemyRightController() : OpeningFlyer({"FlyStart2", "Waggle2", "Pursuit2", false}) {}

void EnemyRightController::awake() { instance = this; }

void EnemyRightController::onDestroy() {
  // Destroying an older flyer leaves a newer `instance` alone.
  if (instance == this) instance = nullptr;
}
