// Placeholder bodies until the run's controllers land; replaced wholesale.
#include "game/enemies/PlayerEnemyController.h"

#include "engine/core/scene_object.h"

void PlayerEnemyController::awake() { Static = this; }

void PlayerEnemyController::start() {}

void PlayerEnemyController::fixedUpdate() {}

void PlayerEnemyController::onTriggerEnter(engine::Collider& /*other*/) {}

void PlayerEnemyController::onDestroy() {
  if (Static == this) Static = nullptr;
}

void PlayerEnemyController::ResetToChase() {}

void PlayerEnemyController::moveBackToCamera() {}

void PlayerEnemyController::QuickHideEnemy() {}

void PlayerEnemyController::HideHitEnim() {}

void PlayerEnemyController::gameOver() {}
