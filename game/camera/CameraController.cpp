/*
 * Moves the camera once a physics step toward a pose worked out from the character's transform.
 * StartGame must come first: it fetches the character and chooses between flying in and jumping
 * straight to the pose. A step computes the target point and turn, hands both to the fly-in or the
 * follow, and lets a running shake write the rotation last. While paused the whole step is
 * skipped.
 */
#include "game/camera/CameraController.h"

#include <algorithm>

#include "engine/core/game_time.h"
#include "engine/core/random_source.h"
#include "engine/core/transform.h"
#include "engine/math/vector_ops.h"
#include "game/core/GameController.h"
#include "game/player/PlayerControler.h"

namespace {

// Compared with a squared distance, so the position counts as reached within 0.1 units.
constexpr float kCloseEnough = 0.01f;  // squared units, and degrees

}  // namespace

void CameraController::awake() {
  instance = this;
  thisTransform = &transform();
  startPosition = thisTransform->position();
  startRotation = thisTransform->rotation();
}

void CameraController::onDestroy() {
  if (instance == this) instance = nullptr;
}

void CameraController::StartGame(bool fromRestart) {
  _playerController = PlayerControler::instance;
  playerTransform = _playerController ? &_playerController->transform() : nullptr;
  _GameController = GameController::instance;
  targetPosition = inGamePosition;
  targetRotation = engine::Quat::fromEuler(inGameRotation);
  // A fresh start flies in from wherever the camera stands; a restart is placed behind the
  // character at once below.
  transitioning = !fromRestart;
  isShaking = false;
  if (fromRestart && playerTransform) {
    thisTransform->setPosition(playerTransform->transformPoint(inGamePosition));
    thisTransform->setEulerAngles(
        {inGameRotation.x, inGameRotation.y + playerTransform->eulerAngles().y, inGameRotation.z});
  }
}

bool CameraController::IsInGameTransform() const {
  return targetPosition == inGamePosition && targetRotation.toEuler() == inGameRotation;
}

// Never drops below zero: an offset of 2 adjusted by -3 becomes 0.
void CameraController::AdjustVerticalOffset(float amount) { verticalOffset = std::max(0.0f, verticalOffset + amount); }

void CameraController::Shake() {
  // A shake in progress is not restarted, and a zero duration must not reach the division below.
  if (isShaking || shakeIntensity == 0.0f || shakeDuration == 0.0f) return;
  isShaking = true;
  currentShakeIntensity = shakeIntensity;
  shakeStartTime = engine::Time::time();
  shakeDelta = shakeIntensity / shakeDuration;
}

void CameraController::ResetValues() {
  thisTransform->setPosition(startPosition);
  thisTransform->setRotation(startRotation);
}

// Shifts the shake's start by the length of the pause: begun at 10, paused at 10.2 and resumed at
// 15.2, it counts as begun at 15, with 0.2 seconds used. Resuming without an earlier pause shifts
// nothing.
void CameraController::GamePaused(bool paused) {
  const float now = engine::Time::time();
  if (paused) pauseTime = now;
  else if (paused_ && isShaking) shakeStartTime += now - pauseTime;
  paused_ = paused;
}

void CameraController::fixedUpdate() {
  if (paused_ || !playerTransform) return;
  const engine::Vec3 point = targetPoint();
  const engine::Quat turn = targetTurn();
  if (transitioning) flyIn(point, turn);
  else follow(point, turn, engine::Time::deltaTime());
  // Has to follow the move above, because it replaces the rotation just set.
  if (isShaking) shake(turn, engine::Time::deltaTime());
}

engine::Vec3 CameraController::targetPoint() {
  engine::Vec3 point = playerTransform->transformPoint(targetPosition);
  if (steadyHeight && verticalOffset > 0.0f) {
    // The offset lowers the point for as long as the character is in the air and is cleared by the
    // first step on the ground.
    if (_playerController->isInAir()) point.y -= verticalOffset;
    else verticalOffset = 0.0f;
  }
  // Replaces the height outright, offset included: a contact height of 2 and an in-game height of
  // 5 give 7.
  if (_playerController->bInJump) point.y = _playerController->fContactPointY + inGamePosition.y;
  return point;
}

// Takes only the yaw from the character, so its pitch and roll never tilt the camera.
engine::Quat CameraController::targetTurn() const {
  const engine::Vec3 e = targetRotation.toEuler();
  return engine::Quat::fromEuler({e.x, e.y + playerTransform->eulerAngles().y, e.z});
}

// The fly-in ends in the first step that needs neither a move nor a turn.
void CameraController::flyIn(engine::Vec3 point, engine::Quat turn) {
  bool moved = false;
  if (engine::sqrLength(thisTransform->position() - point) > kCloseEnough) {
    thisTransform->setPosition(engine::stepToward(thisTransform->position(), point, moveSpeed));
    moved = true;
  }
  if (engine::angle(thisTransform->rotation(), turn) > kCloseEnough) {
    thisTransform->setRotation(engine::turnToward(thisTransform->rotation(), turn, rotationSpeed));
    moved = true;
  }
  transitioning = moved;
}

void CameraController::follow(engine::Vec3 point, engine::Quat turn, float dt) {
  engine::Vec3 velocity = engine::Vec3::zero();  // taken as still at every step
  engine::Vec3 at = engine::smoothDamp(thisTransform->position(), point, velocity, smoothMoveTime, dt);
  // In the air the height skips the smoothing and sits exactly on the target.
  if (steadyHeight && _playerController->isInAir()) at.y = point.y;
  thisTransform->setPosition(at);
  thisTransform->setRotation(engine::turnToward(thisTransform->rotation(), turn, rotationSpeed));
}

void CameraController::shake(engine::Quat turn, float dt) {
  const float a = currentShakeIntensity;
  const engine::Vec3 e = turn.toEuler();
  const float x = engine::Random::range(-a, a), y = engine::Random::range(-a, a), z = engine::Random::range(-a, a);
  thisTransform->setEulerAngles({e.x + x, e.y + y, e.z + z});
  // Fades evenly: an intensity of 3 over 0.5 seconds loses 6 degrees a second.
  currentShakeIntensity -= shakeDelta * dt;
  if (engine::Time::time() - shakeStartTime > shakeDuration) isShaking = false;
}
