/*
 * Passes the hiss to the track's sound controller, if there is one.
 */
#include "game/audio/SnakeSound.h"

#include "game/audio/SoundObstructController.h"

void SnakeSound::callOut() {
  if (_SoundObstruct) _SoundObstruct->PlaySnake(true);
}
