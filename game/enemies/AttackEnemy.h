#pragma once
// An ambusher: drops ("Down", at its own speed, with the tree's crash) as
// the character nears it while it is still ahead, and is wound back half a
// second after the character has passed, ready for the next approach.
#include "game/scenery/ProximityTrigger.h"

class AttackEnemy : public ProximityTrigger {
public:
  float _Speed = 1.0f;  // of its drop

protected:
  void spring() override;
};
