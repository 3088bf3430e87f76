#include "game/enemies/EnemyCenterController.h"

#include "engine/animation/clip_player.h"
#include "engine/core/game_time.h"
#include "engine/core/random_source.h"
#include "engine/core/scene_object.h"

namespace {

constexpr const char* kFlyInClip = "FlyStart1";
constexpr const char* kFidgetClip = "Waggle1";
constexpr const char* kPursuitClip = "Pursuit1";

}  // namespace

void EnemyCenterController::awake() { instance = this; }

void EnemyCenterController::start() { _ani = getComponent<engine::ClipPlayer>(); }

void EnemyCenterController::update() {
  if (!_ani) return;
  if (_isFlyStart) {
    _ani->play(kFlyInClip);
    _ani->setSpeed(kFlyInClip, 1.0f);
    _isFlyStart = false;
  }
  if (_ani->isPlaying(kFlyInClip) || _ani->isPlaying(kFidgetClip) || _isFlyStart || _isPlayGame) return;
  const float now = engine::Time::time();
  if (now > timeStart + timeAc) {
    timeStart = now;
    _ani->play(kFidgetClip);
    _ani->setSpeed(kFidgetClip, 1.0f);
    timeAc = static_cast<float>(engine::Random::range(2, 5));  // 2, 3 or 4 seconds to the next fidget
  }
}

void EnemyCenterController::onDestroy() {
  if (instance == this) instance = nullptr;
}

void EnemyCenterController::PlayGame(float speed) {
  if (_ani) {
    _ani->stop();
    _ani->play(kPursuitClip);
    _ani->setSpeed(kPursuitClip, speed);
  }
  _isPlayGame = true;
}

void EnemyCenterController::StartGame() {
  _isFlyStart = true;
  _isPlayGame = false;
}
