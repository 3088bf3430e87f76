#pragma once
// On every pickup: coins, gems and bonus pickups. The element placement
// reads its kind and weight and initialises it each time it is placed.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/math/vec3.h"
#include "game/pickups/PowerUps.h"

class PowerupScript : public engine::Component {
public:
  static inline PowerupScript* instance = nullptr;  // the last one made

  PowerUps powerupType = PowerUps::Currency;
  int32_t frequency = 0;  // weight of this kind when a pickup is drawn
  int32_t PUState = 0;    // 0 waiting on the track, 1 collected
  float StartTime = 0.0f;
  engine::Vec3 v3DistanceVector;
  float fCatchRadius = 100.0f;
  bool moveFinish = false;

  void awake() override;
  void onDestroy() override;

  void initPowerupScript();
};
