#pragma once
// A roadside enemy that leaps with a cry as the character comes near.
#include "game/audio/ProximitySound.h"

class SoundEnemy : public ProximitySound {
protected:
  void callOut() override;
};
