#include "game/player/CheckTurnControler.h"

#include "engine/core/random_source.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "game/core/GameController.h"
#include "game/player/PlayerControler.h"
#include "game/player/PlayerRunLinks.h"
#include "game/player/TutorialManager.h"
#include "game/track/MapScripts.h"
#include "game/track/PatchesRandomizer.h"

using engine::SceneObject;

namespace {

bool isFrontProbe(const engine::Collider& c) { return c.object().name() == "PlayerFrontCollider"; }

// Which ways a corner of this kind may be turned.
bool turnAllowed(StrafeDirection turn, MapType type) {
  if (turn == StrafeDirection::right) return type == MapType::Ro_TR || type == MapType::Ro_TT;
  if (turn == StrafeDirection::left) return type == MapType::Ro_TT || type == MapType::Ro_TL;
  return false;
}

}  // namespace

void CheckTurnControler::awake() { instance = this; }

void CheckTurnControler::start() {
  _PatchRandom = PatchesRandomizer::instance;
  player = PlayerControler::instance;
  _GameController = GameController::instance;
  _Tuto = TutorialManager::instance;
}

void CheckTurnControler::onDestroy() {
  if (instance == this) instance = nullptr;
}

MapScripts* CheckTurnControler::currentMap() const {
  SceneObject* patch = _PatchRandom ? _PatchRandom->goCurrentPatch : nullptr;
  return patch ? patch->getComponent<MapScripts>() : nullptr;
}

// A flying character turns by itself: the one way a one-way corner allows,
// either way at random on a corner that allows both.
void CheckTurnControler::onTriggerEnter(engine::Collider& other) {
  if (!player) return;
  if (player->_IsFly) {
    const MapScripts* map = currentMap();
    const MapType type = map ? map->_MapType : MapType::None;
    if (type == MapType::Ro_TR) player->_TurnDirection = StrafeDirection::right;
    else if (type == MapType::Ro_TL) player->_TurnDirection = StrafeDirection::left;
    else player->_TurnDirection = engine::Random::range(0, 2) == 0 ? StrafeDirection::right : StrafeDirection::left;
  }
  if (isFrontProbe(other) && player->_TurnDirection == StrafeDirection::straight) player->_CheckTurn = true;
}

// Past the trigger the window closes and the turn begins; the trigger stays
// off until the front turn trigger arms it the next time this piece is used.
void CheckTurnControler::onTriggerExit(engine::Collider& other) {
  if (!player || !isFrontProbe(other) || !player->_CheckTurn) return;
  player->_CheckTurn = false;
  _IsRotation = true;
  if (engine::BoxCollider* box = getComponent<engine::BoxCollider>()) box->setEnabled(false);
}

// The turn step, once a frame: the piece turns about its pivot under the
// standing character, so its exit branch swings onto +x. In this left-handed
// world a right turn is counter-clockwise seen from above (a negative yaw).
// No turn, or the wrong way for this corner, is a crash.
void CheckTurnControler::update() {
  if (!_IsRotation || !player || !_GameController || !_GameController->_GameState._GameActive) return;
  const MapScripts* map = currentMap();
  const StrafeDirection turn = player->_TurnDirection;
  if (!map || !turnAllowed(turn, map->_MapType)) {
    _IsRotation = false;
    PlayerRunLinks::collidedWithObstacle(_GameController, 1);
    return;
  }
  _angleCount += _angleChange;
  if (_angleCount <= 90.0f) {
    const float degrees = turn == StrafeDirection::right ? -_angleChange : _angleChange;
    const engine::Vec3 pivot = map->_CenterObj ? map->_CenterObj->transform().position() : map->transform().position();
    _PatchRandom->goCurrentPatch->transform().rotateAround(pivot, engine::Vec3::up(), degrees);
  } else {
    player->_TurnDirection = StrafeDirection::straight;
    _angleCount = 0.0f;
    _IsRotation = false;
    if (_PatchRandom->goNextPatch) _PatchRandom->goNextPatch->setActive(true);
    PlayerRunLinks::hideTurnPrompt(_Tuto);
  }
  player->strafePlayer(turn);
}
