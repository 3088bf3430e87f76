/*
 * Passes the leap's cry to the track's controller, if there is one.
 */
#include "game/audio/SoundEnemy.h"

#include "game/audio/SoundObstructController.h"

void SoundEnemy::callOut() {
  if (_SoundObstruct) _SoundObstruct->PlayEnemyJump(true);
}
