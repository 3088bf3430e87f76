#pragma once
// The right opening flyer: fly-in "FlyStart2", fidget "Waggle2", pursuit
// "Pursuit2".
#include "game/enemies/OpeningFlyer.h"

class EnemyRightController : public OpeningFlyer {
public:
  static inline EnemyRightController* instance = nullptr;

  EnemyRightController();

  void awake() override;
  void onDestroy() override;
};
