#include "game/player/PlayerControler.h"

#include "engine/core/scene_object.h"

void PlayerControler::awake() {
  instance = this;
  tPlayer = &transform();
}

void PlayerControler::onDestroy() {
  if (instance == this) instance = nullptr;
}
