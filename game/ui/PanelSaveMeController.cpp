// Placeholder bodies until the run's controllers land; replaced wholesale.
#include "game/ui/PanelSaveMeController.h"

#include "engine/core/scene_object.h"

void PanelSaveMeController::awake() { instance = this; }

void PanelSaveMeController::start() {}

void PanelSaveMeController::update() {}

void PanelSaveMeController::onDestroy() {
  if (instance == this) instance = nullptr;
}

void PanelSaveMeController::Reset() {}

void PanelSaveMeController::EndShowSaveMe() {}

void PanelSaveMeController::Pause(bool /*isPause*/) {}
