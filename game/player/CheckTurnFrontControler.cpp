#include "game/player/CheckTurnFrontControler.h"

#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "game/player/PlayerControler.h"
#include "game/track/MapScripts.h"
#include "game/track/PatchesRandomizer.h"

namespace {

bool isFrontProbe(const engine::Collider& c) { return c.object().name() == "PlayerFrontCollider"; }

}  // namespace

void CheckTurnFrontControler::awake() { instance = this; }

void CheckTurnFrontControler::start() {
  player = PlayerControler::instance;
  _PatchRandom = PatchesRandomizer::instance;
}

void CheckTurnFrontControler::onDestroy() {
  if (instance == this) instance = nullptr;
}

// The turn window opens; and the turn trigger, switched off when this piece
// was last turned, is armed again.
void CheckTurnFrontControler::onTriggerEnter(engine::Collider& other) {
  if (!player) player = PlayerControler::instance;
  if (!_PatchRandom) _PatchRandom = PatchesRandomizer::instance;
  if (player && isFrontProbe(other) && player->_TurnDirection == StrafeDirection::straight) player->_CheckTurn = true;
  engine::SceneObject* patch = _PatchRandom ? _PatchRandom->goCurrentPatch : nullptr;
  MapScripts* map = patch ? patch->getComponent<MapScripts>() : nullptr;
  if (map && isCorner(map->_MapType) && map->_CheckTurnCollider) map->_CheckTurnCollider->setEnabled(true);
}

// With a turn chosen the character leans into it.
void CheckTurnFrontControler::onTriggerExit(engine::Collider& other) {
  if (!player || !isFrontProbe(other)) return;
  if (player->_TurnDirection != StrafeDirection::straight && !player->_IsFly)
    player->SlidePlayer(player->_TurnDirection);
}
