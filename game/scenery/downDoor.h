#pragma once
// A door that drops shut as the character nears it, once for good.
#include "game/scenery/ProximityTrigger.h"

namespace engine {
class Animator;
}

class downDoor : public ProximityTrigger {
public:
  engine::Animator* anim = nullptr;  // the object's own when unset

  void start() override;

protected:
  bool waitsForClip() const override { return false; }
  bool rearms() const override { return false; }
  void spring() override;
};
