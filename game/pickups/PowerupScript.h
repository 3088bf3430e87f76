#pragma once
// On every pickup: coins, gems and bonus pickups. The element placement
// reads its kind and weight and initialises it each time it is placed. Every
// frame it watches its distance to the character; once caught, the power-up
// controller applies it, and a gem or bonus pickup goes back to the pool at
// once while a coin flies to the character and on to the HUD's coin counter.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/math/vec3.h"
#include "game/pickups/PowerUps.h"

namespace engine {
class Transform;
}

class CurrencyTypeScript;
class GameController;
class PlayerControler;
class PowerupsMainController;

class PowerupScript : public engine::Component {
public:
  // The first leg ends this close to the point over the character.
  static constexpr float kReachedCharacter = 1.0f;
  // Coins fly at these speeds (units a second) at the starting walk speed.
  static constexpr float kSpeedToCharacter = 300.0f;
  static constexpr float kSpeedToCounter = 100.0f;
  // The second leg ends once the coin is within this height of the counter.
  static constexpr float kCounterHeight = 3.0f;
  // The first leg's goal is this high over the world's origin.
  static constexpr float kFlightHeight = 10.0f;
  static constexpr float kCoinScale = 0.4f;
  // Over its way to the counter a coin's size on the screen goes down to
  // this part of what it was, about the counter icon's size.
  static constexpr float kScaleAtCounter = 0.55f;

  static inline PowerupScript* instance = nullptr;  // the last one made

  PowerUps powerupType = PowerUps::Currency;
  int32_t frequency = 0;                        // weight of this kind when a pickup is drawn
  engine::Transform* _PosFinishCoin = nullptr;  // the HUD's coin counter ("FinishCoin")
  engine::Transform* tPlayer = nullptr;         // the character (tagged "Player")
  int32_t PUState = 0;                          // 0 waiting on the track, 1 collected
  float StartTime = 0.0f;                       // game time of collection
  GameController* _GameController = nullptr;
  PowerupsMainController* hPowerupsMainController = nullptr;
  engine::Vec3 v3DistanceVector;  // own position minus the character's
  float fCatchRadius = 100.0f;    // compared with the squared distance
  PlayerControler* _PlayerController = nullptr;
  bool moveFinish = false;  // a caught coin has reached the character
  CurrencyTypeScript* currencyType = nullptr;

  void awake() override;
  void start() override;
  void update() override;
  void onDisable() override;
  void onDestroy() override;

  void initPowerupScript();

private:
  void watch();
  void collected();
  void flyCoin();
  void backToPool();
  float flightSpeedRatio() const;
  engine::Vec3 counterLegScale(float toCounter) const;

  float counterLegFrom_ = 0.0f;      // distance to the counter when the second leg began
  float cameraDistanceFrom_ = 0.0f;  // and to the camera
};
