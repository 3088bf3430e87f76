// Placeholder bodies until the run's controllers land; replaced wholesale.
#include "game/core/GameController.h"

#include "engine/core/scene_object.h"

void GameController::awake() { instance = this; }

void GameController::start() {}

void GameController::fixedUpdate() {}

void GameController::onDestroy() {
  if (instance == this) instance = nullptr;
}

void GameController::collidedWithObstacle(int /*typeOver*/) {}

void GameController::ShowSaveMe(int /*typeOver*/) {}

void GameController::PauseGame() {}

void GameController::OverGame() {}

void GameController::StartGame() {}

void GameController::SaveMe() {}

void GameController::SaveLife() {}

void GameController::VideoAd() {}

void GameController::ViewAds() {}

void GameController::ShowRewardedAds() {}

void GameController::ShowStoreMenu() {}

void GameController::QuitApp() {}

void GameController::ExitGame() {}

void GameController::MoreApp() {}

void GameController::PrivacyLink() {}

void GameController::CharacterSelection() {}

void GameController::HitAnemyDown() {}

void GameController::HitAnemyUp() {}
