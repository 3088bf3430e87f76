#pragma once
// Turns collected pickups into effects and runs the power gauge. A bonus
// pickup draws one of four effects (coin magnet, 50 coins, a score bonus,
// flight), each on its own timer; every coin fills the gauge, and a full
// gauge fires the power-up chosen in the store on a double tap and then
// empties over that power-up's duration. Coins and gems go into the run's
// totals and the HUD's coin label.
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/math/vec3.h"

namespace engine {
class Image;
class Label;
class ParticleSystem;
class SceneObject;
}  // namespace engine

class GameController;
class PanelMainController;
class PlayerControler;
class SoundGameController;

class PowerupsMainController : public engine::Component {
public:
  // The effect kinds, by the indices the store and the run's items use.
  static constexpr int kMagnet = 0, kCoins = 1, kScore = 2, kFly = 3, kShield = 4;
  static constexpr int kKinds = 5;
  // A magnet widens the coins' catch radius (a squared distance) by this.
  static constexpr float kMagnetReach = 2300.0f;
  static constexpr int32_t kBonusCoins = 50;

  static inline PowerupsMainController* instance = nullptr;

  engine::Label* _lbTest = nullptr;        // the name of the last effect ("lbItem")
  engine::Image* _ImgShowPower = nullptr;  // the power gauge, filled 0..1
  int32_t _TotalPowerCoin = 130;           // coins that fill the gauge
  int32_t _TotalPowerCoinCurrent = 0;      // coins in the gauge
  bool _DoubleCoin = false;                // the coin being collected counts two
  float fMangetismRadius = 10.0f;          // the coins' catch radius, squared
  float fMagnetismDefaultRadius = 10.0f;
  std::array<bool, kKinds> bPowerupStatus{};                // an effect's timer runs
  std::array<float, kKinds> fPowerupStartTime{};            // the gauge power-up's elapsed time
  std::array<float, kKinds> fPowerupTotalDuration{};        // the current durations
  std::array<float, kKinds> fPowerupTotalDurationDefaul{};  // the base durations
  GameController* _GameControler = nullptr;
  PlayerControler* _PlayerController = nullptr;
  SoundGameController* _SoundGameController = nullptr;
  bool _PowerUpEnable = true;  // the gauge power-up's countdown goes on while set
  PanelMainController* _PanelMainController = nullptr;
  // Presentation: shown while the gauge is full and waits for a double tap,
  // and the burst a gem or a bonus pickup leaves where it was caught.
  engine::SceneObject* _GaugeReady = nullptr;
  engine::ParticleSystem* _PickupPop = nullptr;

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

  // A pickup of kind `index` (PowerUps) was caught.
  void collectedPowerup(int index);
  // Fires power-up kind `indexItem` from the gauge.
  void UsePowerUp(int indexItem);
  // The shield took a hit from a single-lane obstacle.
  void StopDefence();
  // Empties the gauge (the character tripped).
  void ResetPower();
  // The effects of the run that ended stop with it: their timers, the
  // magnet's reach, and a fired gauge's countdown (its power is spent). The
  // coins in a gauge that was not fired stay for the next run.
  void ClearRun();
  // The burst of a caught gem or bonus pickup, at `position`.
  void popAt(engine::Vec3 position);

  // The effect timers: each waits its time and then ends its effect once.
  engine::Routine waitDeactivateMagnet(float second);
  engine::Routine waitDeactivateFly(float second);
  engine::Routine waitDeactivateDefence(float second);
  // The gauge's countdown while the fired power-up runs.
  engine::Routine WaitUsePowerUp();

  // The label shown for each kind fired from the gauge.
  static const char* gaugeLabel(int kind);

private:
  void bonusPickup();
  void setDurations();
  void startMagnet();
  void itemSound();
  void showLabel(const std::string& text);
  void showCoins();
  void setGauge(float fill);
  int chosenKind() const;
  bool runGoesOn() const;
  void showReady();
};
