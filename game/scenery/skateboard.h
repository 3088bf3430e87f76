#pragma once
// A skateboard that rolls slowly out as the character nears it ("Down" at
// 0.3 of its speed); wound back once the character is past.
#include "game/scenery/ProximityTrigger.h"

class skateboard : public ProximityTrigger {
protected:
  void spring() override { dropAt(0.3f); }
};
