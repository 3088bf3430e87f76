// Placeholder bodies until the run's controllers land; replaced wholesale.
#include "game/ui/PanelMenuController.h"

#include "engine/core/scene_object.h"

void PanelMenuController::awake() { instance = this; }

void PanelMenuController::onDestroy() {
  if (instance == this) instance = nullptr;
}

void PanelMenuController::ShowNew() {}

void PanelMenuController::HideStoreNew() {}

void PanelMenuController::HideChallengeNew() {}

void PanelMenuController::btnBack() {}
