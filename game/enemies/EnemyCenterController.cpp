/*
 * Supplies the center flyer's clips and publishes `instance`.
 */
#include "game/enemies/EnemyCenterController.h"

EnemyCenterController::EnemyCenterController() : OpeningFlyer({"FlyStart1", "Waggle1", "Pursuit1", true}) {}

void EnemyCenterController::awake() { instance = this; }

void EnemyCenterController::onDestroy() {
  // A newer instance survives an older one's destruction.
  if (instance == this) instance = nullptr;
}
