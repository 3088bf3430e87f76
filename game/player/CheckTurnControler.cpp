#include "game/player/CheckTurnControler.h"

void CheckTurnControler::awake() { instance = this; }

void CheckTurnControler::onDestroy() {
  if (instance == this) instance = nullptr;
}
