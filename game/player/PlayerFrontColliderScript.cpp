/*
 * Sorts each contact of the probe: an obstacle may cost the character its shield, its footing or
 * its life, while a zone marker switches music, props and animation. The results go out to the
 * player, game, powerup and sound objects, each reached through its static instance.
 * onCollisionEnter checks the game and player pointers before it calls the helpers, which use them
 * unchecked, so a new caller of a helper must make the same check first.
 */
#include "game/player/PlayerFrontColliderScript.h"

#include "engine/animation/animator.h"
#include "engine/core/debug.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collision.h"
#include "game/audio/BackgoundSoundControler.h"
#include "game/audio/SoundPlayerControler.h"
#include "game/core/GameController.h"
#include "game/pickups/PowerupsMainController.h"
#include "game/player/PlayerControler.h"
#include "game/player/PlayerRunLinks.h"
#include "game/player/PlayerSidesColliderScript.h"
#include "game/track/ElementType.h"
#include "game/track/ObstacleScript.h"

using engine::Debug;
using engine::SceneObject;

namespace {

void show(SceneObject* o, bool on) {
  if (o) o->setActive(on);
}

}  // namespace

void PlayerFrontColliderScript::awake() { instance = this; }

void PlayerFrontColliderScript::start() {
  bFrontColliderFlag = true;
  hPlayerSidesColliderScript = PlayerSidesColliderScript::instance;
  _GameController = GameController::instance;
  _PlayerController = PlayerControler::instance;
  _SoundPlayerController = SoundPlayerControler::instance;
}

void PlayerFrontColliderScript::onDestroy() {
  // A newer probe may have put itself into instance in its own awake; the comparison keeps this
  // one's destruction from clearing it.
  if (instance == this) instance = nullptr;
}

void PlayerFrontColliderScript::onCollisionEnter(const engine::Collision& collision) {
  // Pointers still null after start are looked up again here, so handling contacts does not depend
  // on the other components having been ready by then.
  if (!_GameController) _GameController = GameController::instance;
  if (!_PlayerController) _PlayerController = PlayerControler::instance;
  if (!_SoundPlayerController) _SoundPlayerController = SoundPlayerControler::instance;
  if (!_GameController || !_PlayerController || !collision.object) return;
  // A dead character meets nothing, markers included.
  if (_GameController->_GameState._IsDie || collision.name() == "PlayerSidesCollider") return;
  SceneObject& other = *collision.object;
  // While the character flies or cannot die, or the flag is off, an obstacle passes without even
  // the hurt sound. Zone markers are still handled in those states.
  if (bFrontColliderFlag && other.compareTag("Obstruct") && !_PlayerController->_IsFly && !_PlayerController->_IsUndie)
    hitObstacle(other);
  zoneMarker(other);
}

// A multi-lane obstacle kills. A single-lane one does nothing with the
// anti-stumble item; otherwise the shield takes it, or, with the flying enemy
// close behind after an earlier stumble, it kills; else the character trips.
// Every obstacle met hurts, whatever takes the hit.
void PlayerFrontColliderScript::hitObstacle(SceneObject& other) {
  if (_SoundPlayerController) _SoundPlayerController->PlayHurt(true);
  const ObstacleScript* obstacle = other.getComponent<ObstacleScript>();
  // An object tagged as an obstacle but carrying no ObstacleScript has sounded the hurt by now and
  // has no further effect.
  if (!obstacle) return;
  PlayerControler& player = *_PlayerController;
  switch (obstacle->obstacleAreaType) {
    case ElementType::MultiLaneObstacle:
      if (!hPlayerSidesColliderScript) hPlayerSidesColliderScript = PlayerSidesColliderScript::instance;
      if (hPlayerSidesColliderScript) hPlayerSidesColliderScript->bSidesColliderFlag = false;
      PlayerRunLinks::collidedWithObstacle(_GameController, 1);
      break;
    case ElementType::SingleLaneObstacle:
      // Tested before the shield, so with both active the item absorbs the hit and the shield is
      // not spent on it.
      if (_GameController->_UseItem._StubleProof) break;
      if (player._IsDefence) {
        if (PowerupsMainController::instance) PowerupsMainController::instance->StopDefence();
        break;
      }
      if (player._IsEvict) PlayerRunLinks::collidedWithObstacle(_GameController, 1);
      else player.TripPlayer();
      break;
    default: break;
  }
}

// Zone markers along the track: the cart's idle stretch runs through a cave,
// the dogs come out in the snow.
void PlayerFrontColliderScript::zoneMarker(SceneObject& other) {
  PlayerControler& player = *_PlayerController;
  // Tags must match exactly, case included. An "Obstruct" object handled above also arrives here,
  // matches no branch and changes nothing.
  const std::string& tag = other.tag();
  if (tag == "IdleState") {
    zoneSound(true, false, false);
    player.IsIdleState = true;
    show(player.Cart, true);
    Debug::log("idle State");
    setAnim("Idle", true);
    setAnim("Run", false);
  } else if (tag == "RunState") {
    zoneSound(false, false, true);
    player.IsIdleState = false;
    show(player.Cart, false);
    Debug::log("run State");
    setAnim("Idle", false);
    setAnim("Run", true);
  } else if (tag == "snow") {
    Debug::log("snow collision");
    zoneSound(false, true, false);
  } else if (tag == "snowsounddestroy") {
    Debug::log(" destroy snow collision");
    zoneSound(false, false, true);
  } else if (tag == "dogShow") {
    Debug::log(" dogs collision");
    zoneSound(false, true, false);
    show(player.player2, true);
    show(player.player3, true);
  } else if (tag == "dogHide") {
    show(player.player2, false);
    show(player.player3, false);
  } else if (tag == "particleShow") {
    player.isParticle = true;
    show(player.playerWaterParticle, false);
  } else if (tag == "particleHide") {
    player.isParticle = false;
    show(player.playerWaterParticle, false);
  } else if (tag == "dog1Show") {
    Debug::log(" dogs collision");
    zoneSound(false, true, false);
    show(player.player2, true);
  } else if (tag == "dog1Hide") {
    show(player.player2, false);
  }
}

// A cave or snow loop starts before the background stops, raising the
// background's source to 0.7 on its way in; only the background's own start
// brings it back to 0.6.
void PlayerFrontColliderScript::zoneSound(bool cave, bool snow, bool background) {
  // The first true flag wins, in the order cave, snow, background; with all three false the music
  // stays as it is.
  BackgoundSoundControler* music = BackgoundSoundControler::instance;
  if (!music) return;
  if (cave) {
    music->PlayCaveSound(true);
    music->PlayBackground(false);
    music->PlaySnowSound(false);
  } else if (snow) {
    music->PlaySnowSound(true);
    music->PlayBackground(false);
    music->PlayCaveSound(false);
  } else if (background) {
    // Here both loops stop first and the background starts last, so its start has the final say on
    // the volume.
    music->PlayCaveSound(false);
    music->PlaySnowSound(false);
    music->PlayBackground(true);
  }
}

void PlayerFrontColliderScript::setAnim(std::string_view name, bool value) {
  if (_PlayerController->aPlayer1) _PlayerController->aPlayer1->setBool(name, value);
}
