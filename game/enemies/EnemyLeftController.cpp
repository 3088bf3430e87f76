#include "game/enemies/EnemyLeftController.h"

#include "engine/animation/clip_player.h"
#include "engine/camera_path/camera_path.h"
#include "engine/core/game_time.h"
#include "engine/core/random_source.h"
#include "engine/core/scene_object.h"
#include "game/audio/SoundEnemyController.h"
#include "game/enemies/EnemyCenterController.h"
#include "game/enemies/EnemyRightController.h"
#include "game/ui/UIManager.h"

namespace {

constexpr const char* kFlyInClip = "FlyStart3";
constexpr const char* kFlappingClip = "Flapping3";
constexpr const char* kFidgetClip = "Waggle3";
constexpr const char* kPursuitClip = "Pursuit3";

// The pursuit lifts the anchor to kLiftedY; from kDescentDelay seconds on it
// sinks kDescentStep a frame until it is at kLoweredY or below.
constexpr float kLiftedY = 105.2f;
constexpr float kLoweredY = 50.0f;
constexpr float kDescentStep = 2.0f;
constexpr float kDescentDelay = 3.0f;
constexpr float kPanelStartDelay = 4.0f;

// The first run after the scene starts is paced slower than the later ones.
constexpr float kFirstRunSpeed = 0.7f;
constexpr float kLaterRunSpeed = 0.8f;
constexpr float kLaterRunSpeedRight = 0.75f;

void setY(engine::Transform& t, float y) {
  engine::Vec3 p = t.position();
  p.y = y;
  t.setPosition(p);
}

}  // namespace

void EnemyLeftController::awake() { instance = this; }

void EnemyLeftController::start() {
  _ani = getComponent<engine::ClipPlayer>();
  ui = UIManager::instance;
  _SoundEnemyController = SoundEnemyController::instance;
  _isPlayGame = false;
  Reset();
}

void EnemyLeftController::update() {
  if (!_ani) return;
  if (_isFlyStart) {
    playAtSpeedOne(kFlyInClip);
    _isFlyStart = false;
  }
  if (!_ani->isPlaying(kFlyInClip) && !_isFlyStart && _isFlapping) {
    if (_SoundEnemyController) _SoundEnemyController->PlayFlapping(true);
    playAtSpeedOne(kFlappingClip);
    _isFlapping = false;
  }
  const float now = engine::Time::time();
  if (!_ani->isPlaying(kFlappingClip) && !_ani->isPlaying(kFidgetClip) && !_isFlapping && !_isPlayGame &&
      now > timeStart + timeAc) {
    timeStart = now;
    playAtSpeedOne(kFidgetClip);
    timeAc = static_cast<float>(engine::Random::range(2, 5));  // 2, 3 or 4 seconds to the next fidget
  }
  // The descent is per frame, not per second: the anchor drops quickly
  // once the run camera is on its way.
  if (_EnemyStart && _ani->isPlaying(kPursuitClip) && _EnemyStart->transform().position().y > kLoweredY &&
      now > _timeStart + kDescentDelay)
    setY(_EnemyStart->transform(), _EnemyStart->transform().position().y - kDescentStep);
}

void EnemyLeftController::onDestroy() {
  if (instance == this) instance = nullptr;
}

void EnemyLeftController::PlayGame() {
  if (_EnemyStart) setY(_EnemyStart->transform(), kLiftedY);
  _timeStart = engine::Time::time();
  if (_ani) {
    _ani->stop();
    _ani->play(kPursuitClip);
  }
  _isPlayGame = true;
  const bool first = _PlayFirst;
  if (_ani) _ani->setSpeed(kPursuitClip, first ? kFirstRunSpeed : kLaterRunSpeed);
  if (EnemyCenterController* center = EnemyCenterController::instance)
    center->PlayGame(first ? kFirstRunSpeed : kLaterRunSpeed);
  if (EnemyRightController* right = EnemyRightController::instance)
    right->PlayGame(first ? kFirstRunSpeed : kLaterRunSpeedRight);
  _PlayFirst = false;
}

void EnemyLeftController::Reset() {
  if (ui) ui->HidePanelStart();
  _isFlyStart = true;
  _isFlapping = true;
  if (EnemyCenterController* center = EnemyCenterController::instance) {
    center->_isPlayGame = false;
    center->_isFlyStart = true;
  }
  if (EnemyRightController* right = EnemyRightController::instance) {
    right->_isFlyStart = true;
    right->_isPlayGame = false;
  }
  // Stop then play: the opening flight starts over from its first point.
  if (engine::CameraPath* flight = _CameraPath ? _CameraPath->getComponent<engine::CameraPath>() : nullptr) {
    flight->stop();
    flight->play();
  }
  startRoutine("waitPlayPanelStart", waitPlayPanelStart(kPanelStartDelay));
}

engine::Routine EnemyLeftController::waitPlayPanelStart(float second) {
  co_await engine::WaitSeconds{second};
  if (ui) ui->ShowPanelStart();
}

void EnemyLeftController::playAtSpeedOne(const char* clip) {
  _ani->play(clip);
  _ani->setSpeed(clip, 1.0f);
}
