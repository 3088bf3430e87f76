// Placeholder bodies until the run's controllers land; replaced wholesale.
#include "game/player/PlayerSidesColliderScript.h"

#include "engine/core/scene_object.h"

void PlayerSidesColliderScript::awake() { instance = this; }

void PlayerSidesColliderScript::start() {}

void PlayerSidesColliderScript::onDestroy() {
  if (instance == this) instance = nullptr;
}
