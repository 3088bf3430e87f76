/*
 * Publishes the side probe through instance and holds a flag that start sets and the front probe
 * clears on a multi-lane crash, just before it reports the death.
 */
#include "game/player/PlayerSidesColliderScript.h"

#include "engine/core/scene_object.h"
#include "game/core/GameController.h"
#include "game/player/PlayerControler.h"
#include "game/player/PlayerFrontColliderScript.h"

void PlayerSidesColliderScript::awake() { instance = this; }

void PlayerSidesColliderScript::start() {
  bSidesColliderFlag = true;
  _GameContrller = GameController::instance;
  hPlayerFrontColliderScript = PlayerFrontColliderScript::instance;
  _PlayerController = PlayerControler::instance;
}

void PlayerSidesColliderScript::onDestroy() {
  if (instance == this) instance = nullptr;
}
