#pragma once
// An alternative run camera: follows a point fixed in the character's frame,
// flies in to it when a run starts, can keep a steady height through jumps
// and has its own shake. Until StartGame supplies the character its physics
// step does nothing.
#include "engine/core/component.h"
#include "engine/math/quat.h"
#include "engine/math/vec3.h"

namespace engine {
class Transform;
}

class GameController;
class PlayerControler;

class CameraController : public engine::Component {
public:
  static inline CameraController* instance = nullptr;

  engine::Vec3 inGamePosition;  // in the character's frame
  engine::Vec3 inGameRotation;  // Euler degrees, the yaw relative to the character's
  float smoothMoveTime = 0.1f;
  float moveSpeed = 5.0f;      // largest move a physics step during the fly-in
  float rotationSpeed = 5.0f;  // largest turn a physics step, degrees
  bool steadyHeight = false;
  float shakeDuration = 0.0f;
  float shakeIntensity = 0.0f;  // degrees

  bool isShaking = false;
  float shakeStartTime = 0.0f;
  float shakeDelta = 0.0f;
  float currentShakeIntensity = 0.0f;
  engine::Vec3 targetPosition;
  engine::Quat targetRotation;
  bool transitioning = false;
  float verticalOffset = 0.0f;
  engine::Vec3 startPosition;
  engine::Quat startRotation;
  engine::Transform* thisTransform = nullptr;
  PlayerControler* _playerController = nullptr;
  engine::Transform* playerTransform = nullptr;
  float pauseTime = 0.0f;
  GameController* _GameController = nullptr;

  void awake() override;
  void onDestroy() override;
  void fixedUpdate() override;

  void StartGame(bool fromRestart);
  bool IsInGameTransform() const;
  void AdjustVerticalOffset(float amount);
  void Shake();
  void ResetValues();
  void GamePaused(bool paused);

private:
  engine::Vec3 targetPoint();
  engine::Quat targetTurn() const;
  void flyIn(engine::Vec3 point, engine::Quat turn);
  void follow(engine::Vec3 point, engine::Quat turn, float dt);
  void shake(engine::Quat turn, float dt);
  bool paused_ = false;
};
