#include "game/pickups/PowerupScript.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_time.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/math/vector_ops.h"
#include "engine/render/camera.h"
#include "game/core/GameController.h"
#include "game/pickups/PowerupsMainController.h"
#include "game/player/PlayerControler.h"
#include "game/track/CurrencyTypeScript.h"
#include "game/track/ObjectPool.h"

using engine::Time;
using engine::Vec3;

void PowerupScript::awake() { instance = this; }

void PowerupScript::onDestroy() {
  if (instance == this) instance = nullptr;
}

void PowerupScript::start() {
  if (engine::SceneObject* finish = scene().findIncludingInactive("FinishCoin")) _PosFinishCoin = &finish->transform();
  if (engine::SceneObject* player = scene().findWithTag("Player")) tPlayer = &player->transform();
  _GameController = GameController::instance;
  hPowerupsMainController = PowerupsMainController::instance;
  _PlayerController = PlayerControler::instance;
}

void PowerupScript::initPowerupScript() {
  PUState = 0;
  StartTime = 0.0f;
  v3DistanceVector = engine::Vec3();
}

// A coin taken off the track in mid-flight (its piece retired, a new run)
// comes back at its full size.
void PowerupScript::onDisable() {
  if (PUState == 1 && powerupType == PowerUps::Currency)
    transform().setLocalScale(Vec3(kCoinScale, kCoinScale, kCoinScale));
}

// Nothing is caught and nothing flies while the game is paused.
void PowerupScript::update() {
  if (_GameController && _GameController->isGamePaused()) return;
  if (PUState != 1) watch();
  else collected();
}

void PowerupScript::watch() {
  if (!tPlayer || !hPowerupsMainController) return;
  v3DistanceVector = transform().position() - tPlayer->position();
  if (powerupType == PowerUps::Currency) {
    // The magnet is nothing but a wider radius for coins.
    fCatchRadius = hPowerupsMainController->fMangetismRadius;
    // Looked up once: a coin keeps its components, and a search a coin a
    // frame was a good share of the frame.
    if (!currencyType) currencyType = getComponent<CurrencyTypeScript>();
    hPowerupsMainController->_DoubleCoin = currencyType && currencyType->_CurrencyType == CurrencyType::Double;
  }
  if (engine::sqrLength(v3DistanceVector) >= fCatchRadius) return;
  PUState = 1;
  StartTime = Time::time();
  moveFinish = false;
  if (powerupType != PowerUps::Currency) hPowerupsMainController->popAt(transform().position());
  hPowerupsMainController->collectedPowerup(static_cast<int>(powerupType));
}

void PowerupScript::collected() {
  if (powerupType == PowerUps::ItemBonus || powerupType == PowerUps::Gem) {
    backToPool();
    PUState = 0;
    return;
  }
  flyCoin();
}

// The coin counted when it was caught; the flight is only shown: up to the
// character first, then to the counter, shrinking on the way.
void PowerupScript::flyCoin() {
  const float ratio = flightSpeedRatio();
  engine::Transform& t = transform();
  if (!moveFinish) {
    const Vec3 root = tPlayer ? tPlayer->position() : t.position();
    const Vec3 goal(root.x, kFlightHeight, root.z);
    t.setPosition(engine::stepToward(t.position(), goal, Time::deltaTime() * kSpeedToCharacter * ratio));
    if (engine::distance(t.position(), goal) < kReachedCharacter) {
      moveFinish = true;
      counterLegFrom_ = _PosFinishCoin ? engine::distance(t.position(), _PosFinishCoin->position()) : 0.0f;
      const engine::Camera* camera = engine::Camera::main();
      cameraDistanceFrom_ = camera ? engine::distance(t.position(), camera->transform().position()) : 0.0f;
    }
    return;
  }
  if (!_PosFinishCoin) {
    backToPool();
    return;
  }
  const Vec3 goal = _PosFinishCoin->position();
  t.setPosition(engine::stepToward(t.position(), goal, Time::deltaTime() * kSpeedToCounter * ratio));
  t.setLocalScale(counterLegScale(engine::distance(t.position(), goal)));
  if (std::abs(t.position().y - goal.y) < kCounterHeight) backToPool();
}

// The coin comes toward the camera on its way to the counter: it shrinks
// with its distance to the camera, so that it does not swell on the screen,
// and on to the counter icon's size as it arrives.
Vec3 PowerupScript::counterLegScale(float toCounter) const {
  const float left = counterLegFrom_ > 0.0f ? std::min(toCounter / counterLegFrom_, 1.0f) : 0.0f;
  float s = kCoinScale * (kScaleAtCounter + (1.0f - kScaleAtCounter) * left);
  const engine::Camera* camera = engine::Camera::main();
  if (camera && cameraDistanceFrom_ > 0.0f)
    s *= std::min(engine::distance(transform().position(), camera->transform().position()) / cameraDistanceFrom_, 1.0f);
  return Vec3(s, s, s);
}

// A prepared arrangement's coin is hidden until its arrangement is laid
// again; any other goes back to the pool at its full size.
void PowerupScript::backToPool() {
  if (powerupType == PowerUps::Currency) {
    if (currencyType && currencyType->_CurrencyType == CurrencyType::ModelCoin) {
      object().setActive(false);
      return;
    }
    transform().setLocalScale(Vec3(kCoinScale, kCoinScale, kCoinScale));
  }
  if (ObjectPool::instance) ObjectPool::instance->PoolObject(&object());
  else object().setActive(false);
}

// Coins keep up with a faster (or flying) character. Never slower than at
// the starting speed, so a coin caught as the character stops still lands.
float PowerupScript::flightSpeedRatio() const {
  if (!_PlayerController || _PlayerController->fStartingWalkSpeed <= 0.0f) return 1.0f;
  return std::max(_PlayerController->fCurrentWalkSpeed / _PlayerController->fStartingWalkSpeed, 1.0f);
}
