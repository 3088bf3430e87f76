#pragma once
// A tree that falls across the track as the character nears it: "Down" at
// one and a half times its speed, with the crash of its fall; wound back
// once the character is past.
#include "game/scenery/ProximityTrigger.h"

class Obstruct_TreeJumpController : public ProximityTrigger {
public:
  static inline Obstruct_TreeJumpController* instance = nullptr;

  void awake() override { instance = this; }
  void onDestroy() override {
    if (instance == this) instance = nullptr;
  }

protected:
  void spring() override { dropAt(1.5f); }
};
