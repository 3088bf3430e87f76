/*
 * Passes the animal's call to the track's sound controller, if there is one.
 */
#include "game/audio/AnimalSound.h"

#include "game/audio/SoundObstructController.h"

void AnimalSound::callOut() {
  if (_SoundObstruct) _SoundObstruct->Playanimal(true);
}
