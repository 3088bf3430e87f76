#pragma once
// A roadside enemy that swings out of a tree as the character comes near.
#include "game/audio/ProximitySound.h"

class EnemySound : public ProximitySound {
protected:
  void callOut() override;
};
