#pragma once
// A snake by the track that hisses as the character comes near.
#include "game/audio/ProximitySound.h"

class SnakeSound : public ProximitySound {
protected:
  void callOut() override;
};
