#include "game/pickups/PowerupScript.h"

void PowerupScript::awake() { instance = this; }

void PowerupScript::onDestroy() {
  if (instance == this) instance = nullptr;
}

void PowerupScript::initPowerupScript() {
  PUState = 0;
  StartTime = 0.0f;
  v3DistanceVector = engine::Vec3();
}
