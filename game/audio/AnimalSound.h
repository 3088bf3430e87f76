#pragma once
// An animal by the track that calls out as the character comes near.
#include "game/audio/ProximitySound.h"

class AnimalSound : public ProximitySound {
protected:
  void callOut() override;
};
