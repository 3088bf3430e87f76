/*
 * Passes the swing's sound to the track's controller, if there is one.
 */
#include "game/audio/EnemySound.h"

#include "game/audio/SoundObstructController.h"

void EnemySound::callOut() {
  if (_SoundObstruct) _SoundObstruct->PlayTreeJump(true);
}
