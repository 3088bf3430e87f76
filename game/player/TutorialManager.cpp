#include "game/player/TutorialManager.h"

void TutorialManager::awake() { instance = this; }

void TutorialManager::onDestroy() {
  if (instance == this) instance = nullptr;
}
