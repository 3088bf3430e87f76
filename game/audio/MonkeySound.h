#pragma once
// A monkey that drops from a branch with a shriek as the character comes
// near, and is wound back to the top of its drop half a second after the
// character has passed.
#include "game/audio/ProximitySound.h"

namespace engine {
class ClipPlayer;
}

class MonkeySound : public ProximitySound {
public:
  engine::ClipPlayer* _Ani = nullptr;  // with the clip "Down"

  void ResetAnim();

protected:
  void callOut() override;
  void rearm() override;
};
