/*
 * Watches the character's distance each frame and calls the subclass's spring once per approach.
 * _isLoad blocks a second firing until the character is past, when re-arming kinds clear it and
 * schedule ResetAnim.
 */
#include "game/scenery/ProximityTrigger.h"

#include "engine/animation/clip_player.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/math/vec3.h"
#include "game/audio/SoundObstructController.h"
#include "game/player/PlayerControler.h"
#include "game/scenery/SpecialEffect.h"

namespace {

constexpr const char* kDownClip = "Down";
constexpr float kResetDelay = 0.5f;

}  // namespace

void ProximityTrigger::start() {
  // Looked up only once: if no character exists yet and _Player is unset, update does nothing.
  if (PlayerControler::instance) _Player = &PlayerControler::instance->transform();
  _SoundObstruct = SoundObstructController::instance;
  if (!_Ani) _Ani = object().getComponent<engine::ClipPlayer>();
}

void ProximityTrigger::update() {
  if (!_Player) return;
  const engine::Vec3 prop = transform().position();
  const engine::Vec3 player = _Player->position();
  const bool clipFree = !waitsForClip() || !_Ani || !_Ani->isPlaying(kDownClip);
  // With the default 100, a prop at x 500 and a character at x 420 on the same line are 80 apart,
  // so it springs.
  if (engine::distance(prop, player) < _DistanceAni && prop.x - player.x > 0.0f && !_isLoad && clipFree) {
    _isLoad = true;
    spring();
    if (effect) effect->Enable();
    return;
  }
  // Kinds that do not re-arm leave here with _isLoad still set, which makes them fire once.
  if (!rearms() || player.x - prop.x <= 0.0f) return;
  // Scheduled again every frame the character is past: the last call lands
  // half a second after it went out of reach.
  _isLoad = false;
  invoke("ResetAnim", kResetDelay, [this] { ResetAnim(); });
}

void ProximityTrigger::ResetAnim() {
  if (_Ani) _Ani->rewind(kDownClip);
  if (effect) effect->Disable();
}

void ProximityTrigger::dropAt(float speed) {
  if (_Ani) {
    _Ani->setSpeed(kDownClip, speed);
    _Ani->play(kDownClip);
  }
  if (_SoundObstruct) _SoundObstruct->PlayTreeJump(true);
}
