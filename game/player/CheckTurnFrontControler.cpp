#include "game/player/CheckTurnFrontControler.h"

void CheckTurnFrontControler::awake() { instance = this; }

void CheckTurnFrontControler::onDestroy() {
  if (instance == this) instance = nullptr;
}
