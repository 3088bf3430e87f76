#pragma once
// The run camera: a start phase looking down at a marker while the
// character runs past, a pursuit phase flying in behind it, then following
// behind and above, turning with it at corners and rising over it at death;
// and a decaying random shake.
#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/math/vec3.h"

namespace engine {
class Transform;
}

class GameController;
class PlayerControler;

class CameraController1 : public engine::Component {
public:
  static inline CameraController1* instance = nullptr;

  engine::Transform* tCamera = nullptr;
  engine::Transform* tPlayerMesh = nullptr;
  GameController* hInGameScript = nullptr;
  PlayerControler* hControllerScript = nullptr;
  float fCameraLerpValue = 0.0f;
  float fCameraDistance = 30.0f;
  engine::Vec3 v3CamDirection;
  float fCurrentCamDir = 90.0f;
  float fCameraRotationX = 0.0f;
  float fCameraRotationZ = 0.0f;
  float fCameraPositionY = 35.0f;
  float fCameraPositionX = -10.0f;
  float _Speed = 50.0f;
  engine::Transform* _targetStart = nullptr;
  float _SpeedForwar = 10.0f;
  int iCameraState = 0;  // 0 idle, 1 running, 2 character dead
  float fCamShakeImpulse = 0.0f;
  bool _isStart = false;
  bool _isTargetPursuit = true;  // swipes are ignored while it is set
  float _targetY = 0.0f;

  void awake() override;
  void start() override;
  void update() override;
  void fixedUpdate() override;
  void onDestroy() override;

  void launchGame();
  void SaveMeGame();
  void setCameraShakeImpulseValue(int iShakeValue);
  static engine::Vec3 rotateAlongY(engine::Vec3 inputVector, float angletoRotate);
  void shakeCamera();
  void CameraMain();
  // Clears the chase flag 7 seconds after the start phase raised it.
  engine::Routine waitFinishEvict();

private:
  void startPhase();
  void flyIn(float dt);
  void deathView(float dt);
  void follow(float dt, float rotation);
};
