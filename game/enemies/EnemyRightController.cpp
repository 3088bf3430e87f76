#include "game/enemies/EnemyRightController.h"

#include "engine/animation/clip_player.h"
#include "engine/core/game_time.h"
#include "engine/core/random_source.h"
#include "engine/core/scene_object.h"

namespace {

constexpr const char* kFlyInClip = "FlyStart2";
constexpr const char* kFidgetClip = "Waggle2";
constexpr const char* kPursuitClip = "Pursuit2";

}  // namespace

void EnemyRightController::awake() { instance = this; }

void EnemyRightController::start() { _ani = getComponent<engine::ClipPlayer>(); }

void EnemyRightController::update() {
  if (!_ani) return;
  if (_isFlyStart) {
    _ani->play(kFlyInClip);
    // This flyer's fly-in keeps whatever speed its clip last had.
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

void EnemyRightController::onDestroy() {
  if (instance == this) instance = nullptr;
}

void EnemyRightController::PlayGame(float speed) {
  if (_ani) {
    _ani->stop();
    _ani->play(kPursuitClip);
    _ani->setSpeed(kPursuitClip, speed);
  }
  _isPlayGame = true;
}

void EnemyRightController::StartGame() {
  _isFlyStart = true;
  _isPlayGame = false;
}
