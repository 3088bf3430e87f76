#pragma once
// The center opening flyer: fly-in "FlyStart1", fidget "Waggle1", pursuit
// "Pursuit1".
#include "game/enemies/OpeningFlyer.h"

class EnemyCenterController : public OpeningFlyer {
public:
  static inline EnemyCenterController* instance = nullptr;

  EnemyCenterController();

  void awake() override;
  void onDestroy() override;
};
