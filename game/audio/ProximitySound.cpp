/*
 * Caches the character and the sound controller at the start, then compares positions every frame,
 * with _isLoad keeping callOut() to one call per approach.
 */
#include "game/audio/ProximitySound.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/math/vec3.h"
#include "game/audio/SoundObstructController.h"
#include "game/player/PlayerControler.h"

void ProximitySound::start() {
  if (PlayerControler::instance) _Player = &PlayerControler::instance->transform();
  _SoundObstruct = SoundObstructController::instance;
}

void ProximitySound::update() {
  if (!_Player) return;
  const engine::Vec3 prop = transform().position();
  const engine::Vec3 player = _Player->position();
  // In the same lane, with a reach of 100, a prop at x 50 calls out to a character at x 0 and is
  // re-armed once the character is at x 51.
  if (engine::distance(prop, player) < _DistanceAni && prop.x - player.x > 0.0f && !_isLoad) {
    _isLoad = true;
    callOut();
    return;
  }
  if (player.x - prop.x > 0.0f) rearm();
}
