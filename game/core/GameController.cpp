#include "game/core/GameController.h"

void GameController::awake() { instance = this; }

void GameController::onDestroy() {
  if (instance == this) instance = nullptr;
}
