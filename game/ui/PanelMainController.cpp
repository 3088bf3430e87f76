// Placeholder bodies until the run's controllers land; replaced wholesale.
#include "game/ui/PanelMainController.h"

#include "engine/core/scene_object.h"

void PanelMainController::awake() { instance = this; }

void PanelMainController::onDestroy() {
  if (instance == this) instance = nullptr;
}

void PanelMainController::ShowScore(int /*score*/) {}

void PanelMainController::ShowCoin(int /*coin*/) {}

void PanelMainController::LoadPowerIcon() {}

void PanelMainController::ShowDistanceNoti(int /*distance*/) {}

std::string PanelMainController::distanceText(int /*distance*/) { return {}; }
