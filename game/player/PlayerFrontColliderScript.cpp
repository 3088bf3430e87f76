// Placeholder bodies until the run's controllers land; replaced wholesale.
#include "game/player/PlayerFrontColliderScript.h"

#include "engine/core/scene_object.h"

void PlayerFrontColliderScript::awake() { instance = this; }

void PlayerFrontColliderScript::start() {}

void PlayerFrontColliderScript::onDestroy() {
  if (instance == this) instance = nullptr;
}

void PlayerFrontColliderScript::onCollisionEnter(const engine::Collision& /*collision*/) {}
