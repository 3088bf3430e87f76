#include "game/pickups/PowerupsMainController.h"

#include <algorithm>

#include "engine/ads/ads.h"
#include "engine/animation/animator.h"
#include "engine/core/game_time.h"
#include "engine/core/random_source.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/render/particle_system.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/audio/SoundGameController.h"
#include "game/core/GameController.h"
#include "game/pickups/PowerUps.h"
#include "game/player/PlayerControler.h"
#include "game/progress/Data.h"
#include "game/ui/PanelMainController.h"

using engine::Time;

namespace {

constexpr std::array<float, PowerupsMainController::kKinds> kBaseDurations{20.0f, 2.0f, 2.0f, 10.0f, 20.0f};

}  // namespace

void PowerupsMainController::awake() { instance = this; }

void PowerupsMainController::onDestroy() {
  if (instance == this) instance = nullptr;
}

void PowerupsMainController::start() {
  if (engine::SceneObject* item = scene().findIncludingInactive("lbItem"))
    _lbTest = item->getComponent<engine::Label>();
  bPowerupStatus.fill(false);
  fPowerupStartTime.fill(0.0f);
  fPowerupTotalDuration = kBaseDurations;
  fPowerupTotalDurationDefaul = kBaseDurations;
  _GameControler = GameController::instance;
  _PlayerController = PlayerControler::instance;
  _PanelMainController = PanelMainController::instance;
  _SoundGameController = SoundGameController::instance;
  if (_GaugeReady) _GaugeReady->setActive(false);
}

// A full gauge fires on a double tap, during a run only: a tap on a panel
// over a dead or paused run does not spend the gauge.
void PowerupsMainController::update() {
  showReady();
  if (_TotalPowerCoinCurrent < _TotalPowerCoin || !runGoesOn() || engine::Ads::isOverlayUp()) return;
  for (int i = 0; i < engine::Input::touchCount(); ++i) {
    const engine::Touch touch = engine::Input::getTouch(i);
    if (touch.phase != engine::TouchPhase::Began || touch.tapCount != 2) continue;
    _PowerUpEnable = true;
    const int k = chosenKind();
    fPowerupStartTime[static_cast<size_t>(k)] = 0.0f;
    UsePowerUp(k);
    // A second countdown beside a running one: both count, the bar empties twice as fast.
    startRoutine("WaitUsePowerUp", WaitUsePowerUp());
  }
}

void PowerupsMainController::collectedPowerup(int index) {
  switch (static_cast<PowerUps>(index)) {
    case PowerUps::Gem:
      itemSound();
      Data::_GemCurrent += 1;
      break;
    case PowerUps::ItemBonus:
      itemSound();
      Data::_ItemBonusCurrent += 1;
      bonusPickup();
      break;
    case PowerUps::Currency: {
      if (_SoundGameController) _SoundGameController->PlayCollectCoin(true);
      const int32_t n = _DoubleCoin ? 2 : 1;
      Data::_CoinCurrent += n;
      _TotalPowerCoinCurrent += n;
      showCoins();
      setGauge(std::min(static_cast<float>(_TotalPowerCoinCurrent) / static_cast<float>(_TotalPowerCoin), 1.0f));
      break;
    }
    default: break;
  }
}

void PowerupsMainController::itemSound() {
  if (_SoundGameController) _SoundGameController->PlayCollectItem(true);
}

// One of the four effects, drawn with equal chances.
void PowerupsMainController::bonusPickup() {
  const int r = engine::Random::range(0, 4);
  setDurations();
  switch (r) {
    case kMagnet:
      showLabel("Hút coin");
      startMagnet();
      break;
    case kCoins:
      showLabel("Nhận 50 coin");
      Data::_CoinCurrent += kBonusCoins;  // not into the gauge
      showCoins();
      break;
    case kScore:
      showLabel("Score");
      Data::_ItemBonusScoreCurrent += 1;
      break;
    default:
      showLabel("Quái bay");
      if (_PlayerController) _PlayerController->_IsEvict = false;
      bPowerupStatus[kFly] = true;
      fPowerupStartTime[kFly] = 0.0f;
      if (_PlayerController) _PlayerController->ActiveFly(true);
      startRoutine("waitDeactivateFly", waitDeactivateFly(fPowerupTotalDuration[kFly]));
      break;
  }
}

// Recomputed from the base values every time, so many bonus pickups in a
// row never stretch them further; the power-up item adds 5 % a level of
// ability 4.
void PowerupsMainController::setDurations() {
  const bool item = _GameControler && _GameControler->_UseItem._PowerUp;
  const float level = static_cast<float>(Data::_ValueAbilities[4]);
  for (size_t i = 0; i < fPowerupTotalDuration.size(); ++i) {
    const float base = fPowerupTotalDurationDefaul[i];
    fPowerupTotalDuration[i] = item ? base + base * level * 5.0f / 100.0f : base;
  }
}

void PowerupsMainController::startMagnet() {
  bPowerupStatus[kMagnet] = true;
  fPowerupStartTime[kMagnet] = 0.0f;
  fMangetismRadius = fMagnetismDefaultRadius + kMagnetReach;
  startRoutine("waitDeactivateMagnet", waitDeactivateMagnet(fPowerupTotalDuration[kMagnet]));
}

void PowerupsMainController::UsePowerUp(int indexItem) {
  showLabel(gaugeLabel(indexItem));
  switch (indexItem) {
    case kMagnet: startMagnet(); break;
    case kCoins:
      Data::_CoinCurrent += kBonusCoins;
      showCoins();
      break;
    case kShield:
      bPowerupStatus[kShield] = true;
      fPowerupStartTime[kShield] = 0.0f;
      if (_PlayerController) _PlayerController->ActiveDefence(true);
      startRoutine("waitDeactivateDefence", waitDeactivateDefence(fPowerupTotalDuration[kShield]));
      break;
    default: break;  // the score bonus and flight only show their label
  }
}

const char* PowerupsMainController::gaugeLabel(int kind) {
  switch (kind) {
    case kMagnet: return "Hút coin";
    case kCoins: return "Nhận 50 coin";
    case kScore: return "Score bonus";
    case kFly: return "Quái bay";
    case kShield: return "Vòng bảo vệ";
    default: return "";
  }
}

// The shield stays up after the hit; fired from the gauge, the gauge's run
// ends at once.
void PowerupsMainController::StopDefence() {
  if (chosenKind() == kShield && _PowerUpEnable) {
    fPowerupStartTime[kShield] = 0.0f;
    _TotalPowerCoinCurrent = 0;
    setGauge(0.0f);
    _PowerUpEnable = false;
    stopRoutine("WaitUsePowerUp");
  } else {
    // A hit outside the gauge's shield is marked in slot 1.
    bPowerupStatus[kCoins] = true;
    fPowerupStartTime[kCoins] = 0.0f;
  }
  if (_PlayerController) _PlayerController->ActiveDefence(true);
}

void PowerupsMainController::ResetPower() {
  _TotalPowerCoinCurrent = 0;
  setGauge(0.0f);
  _PowerUpEnable = false;
}

void PowerupsMainController::ClearRun() {
  for (const char* timer : {"waitDeactivateMagnet", "waitDeactivateFly", "waitDeactivateDefence"}) stopRoutine(timer);
  if (isRoutineRunning("WaitUsePowerUp")) {
    stopRoutine("WaitUsePowerUp");
    _TotalPowerCoinCurrent = 0;
    setGauge(0.0f);
  }
  bPowerupStatus.fill(false);
  fPowerupStartTime.fill(0.0f);
  fMangetismRadius = fMagnetismDefaultRadius;
  _DoubleCoin = false;
  _PowerUpEnable = true;
}

void PowerupsMainController::popAt(engine::Vec3 position) {
  if (!_PickupPop) return;
  // The particles live in the world: moving the emitter leaves earlier bursts where they were.
  _PickupPop->transform().setPosition(position);
  _PickupPop->play();
}

// Each timer ends its effect at its own time: a second magnet or flight
// while one runs does not lengthen it.
engine::Routine PowerupsMainController::waitDeactivateMagnet(float second) {
  co_await engine::WaitSeconds{second};
  bPowerupStatus[kMagnet] = false;
  fMangetismRadius = fMagnetismDefaultRadius;
}

engine::Routine PowerupsMainController::waitDeactivateFly(float second) {
  co_await engine::WaitSeconds{second};
  bPowerupStatus[kFly] = false;
  if (_PlayerController) _PlayerController->ActiveFly(false);
}

engine::Routine PowerupsMainController::waitDeactivateDefence(float second) {
  co_await engine::WaitSeconds{second};
  bPowerupStatus[kShield] = false;
  if (_PlayerController) _PlayerController->ActiveDefence(false);
}

// Ends at its next step without touching the gauge once _PowerUpEnable is
// cleared from outside (a trip, the shield's hit).
engine::Routine PowerupsMainController::WaitUsePowerUp() {
  while (_PowerUpEnable) {
    const size_t k = static_cast<size_t>(chosenKind());
    fPowerupStartTime[k] += Time::deltaTime();
    setGauge(1.0f - fPowerupStartTime[k] / fPowerupTotalDuration[k]);
    if (fPowerupStartTime[k] > fPowerupTotalDuration[k]) {
      fPowerupStartTime[k] = 0.0f;
      _TotalPowerCoinCurrent = 0;
      setGauge(0.0f);
      _PowerUpEnable = false;
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

// The name pops up as the HUD's notices do, when the label's holder has
// their pop-up.
void PowerupsMainController::showLabel(const std::string& text) {
  if (!_lbTest) return;
  _lbTest->text = text;
  for (engine::SceneObject* o = &_lbTest->object(); o; o = o->parent()) {
    auto* animator = o->getComponent<engine::Animator>();
    if (!animator) continue;
    animator->rebind();
    animator->play("ScoreNoti", 0.0f);
    return;
  }
}

void PowerupsMainController::showCoins() {
  if (!_PanelMainController) _PanelMainController = PanelMainController::instance;
  if (_PanelMainController) _PanelMainController->ShowCoin(Data::_CoinCurrent);
}

void PowerupsMainController::setGauge(float fill) {
  if (_ImgShowPower) _ImgShowPower->fillAmount = std::clamp(fill, 0.0f, 1.0f);
}

// The call to double-tap shows while a full gauge waits during a run.
void PowerupsMainController::showReady() {
  if (!_GaugeReady) return;
  const bool ready = _TotalPowerCoinCurrent >= _TotalPowerCoin && runGoesOn() && !isRoutineRunning("WaitUsePowerUp");
  if (_GaugeReady->activeSelf() != ready) _GaugeReady->setActive(ready);
}

int PowerupsMainController::chosenKind() const {
  const int k = _GameControler ? _GameControler->_UseItem._PowerUpIndex : 0;
  return std::clamp(k, 0, kKinds - 1);
}

bool PowerupsMainController::runGoesOn() const {
  if (!_GameControler) return true;
  const GameState& s = _GameControler->_GameState;
  return s._GameActive && !s._IsDie && !s._GamePause;
}
