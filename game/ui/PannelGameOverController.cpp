// Placeholder bodies until the run's controllers land; replaced wholesale.
#include "game/ui/PannelGameOverController.h"

#include "engine/core/scene_object.h"

void PannelGameOverController::awake() { instance = this; }

void PannelGameOverController::start() {}

void PannelGameOverController::onDestroy() {
  if (instance == this) instance = nullptr;
}

void PannelGameOverController::Load() {}

void PannelGameOverController::HideStoreNew() {}

void PannelGameOverController::HideChallengeNew() {}
