#include "game/camera/CameraController1.h"

#include <cmath>

#include "engine/core/game_time.h"
#include "engine/core/random_source.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/math/vector_ops.h"
#include "engine/render/camera.h"
#include "game/core/GameController.h"
#include "game/player/PlayerControler.h"
#include "game/ui/PlayerSettings.h"

using engine::Vec3;

namespace {

constexpr float kLaunchDistance = 30.0f;
constexpr float kLaunchSpeed = 50.0f;
// The start phase lowers the look-at point to this height, half a unit a step.
constexpr float kTargetLowest = 20.0f;
constexpr float kTargetDrop = 0.5f;
// The pursuit ends once the camera is this close behind in x and no more
// than kPursuitSlackZ off the character's z.
constexpr float kPursuitReachX = 70.0f;
constexpr float kPursuitSlackZ = -0.1f;
constexpr float kFollowPitch = 18.0f;
constexpr float kDeathRise = 30.0f;
constexpr float kDeathPitch = 40.0f;
constexpr float kShakeDecayPerSecond = 4.0f;
constexpr float kShakeFloor = 0.01f;
constexpr float kEvictSeconds = 7.0f;
constexpr float kShakeTable[] = {1.0f, 2.0f, 1.3f, 1.5f, 1.3f};  // by impulse 1 to 5

Vec3 withPitch(Vec3 euler, float pitch) { return {pitch, euler.y, euler.z}; }

}  // namespace

void CameraController1::awake() { instance = this; }

void CameraController1::start() {
  if (engine::Camera* main = engine::Camera::main()) tCamera = &main->transform();
  if (engine::SceneObject* target = scene().findWithTag("target")) _targetStart = &target->transform();
  if (engine::SceneObject* body = scene().findPath("Player/PlayerRotation")) tPlayerMesh = &body->transform();
  hInGameScript = GameController::instance;
  hControllerScript = PlayerControler::instance;
  iCameraState = 0;
  fCamShakeImpulse = 0.0f;
}

void CameraController1::update() {
  if (!hInGameScript) return;
  // A death met while paused is taken up once the pause ends.
  if (!hInGameScript->isGamePaused() && hInGameScript->_GameState._IsDie) iCameraState = 2;
}

void CameraController1::fixedUpdate() { CameraMain(); }

void CameraController1::onDestroy() {
  if (instance == this) instance = nullptr;
}

void CameraController1::launchGame() {
  iCameraState = 1;
  _Speed = kLaunchSpeed;
  fCameraLerpValue = kLaunchDistance;
  _isStart = true;
  _isTargetPursuit = true;
  if (_targetStart) _targetY = _targetStart->position().y;
  // Behind the character, looking along the start piece, whatever way the
  // last run was heading when it ended.
  v3CamDirection = rotateAlongY({-1.0f, 0.0f, 0.0f}, 0.0f);
  fCurrentCamDir = 90.0f;
}

void CameraController1::SaveMeGame() {
  iCameraState = 1;
  fCameraLerpValue = kLaunchDistance;
  _isStart = false;
  _isTargetPursuit = false;
  if (_targetStart) _targetY = _targetStart->position().y;
}

void CameraController1::setCameraShakeImpulseValue(int iShakeValue) {
  if (iShakeValue < 1 || iShakeValue > 5) return;
  // Reduced motion: the camera keeps still however hard the impulse.
  fCamShakeImpulse = PlayerSettings::current().reducedMotion ? 0.0f : kShakeTable[iShakeValue - 1];
}

Vec3 CameraController1::rotateAlongY(Vec3 inputVector, float angletoRotate) {
  const float r = engine::degreesToRadians(angletoRotate);  // 57.3 degrees a radian, as the headings use
  return {inputVector.x * std::cos(r) - inputVector.z * std::sin(-r), 0.0f,
          inputVector.x * std::sin(-r) + inputVector.z * std::cos(r)};
}

void CameraController1::shakeCamera() {
  const float i = fCamShakeImpulse;
  Vec3 p = tCamera->position();
  p.y += engine::Random::range(-i, i);
  p.z += engine::Random::range(-i, i);
  tCamera->setPosition(p);
  fCamShakeImpulse += engine::Time::deltaTime() * fCamShakeImpulse * -kShakeDecayPerSecond;
  if (fCamShakeImpulse < kShakeFloor) fCamShakeImpulse = 0.0f;
}

void CameraController1::CameraMain() {
  if (!hInGameScript || !hControllerScript || !tCamera || !tPlayerMesh) return;
  if (!hInGameScript->_GameState._GameActive) return;
  const float dt = engine::Time::deltaTime();
  const float rotation = hControllerScript->getCurrentPlayerRotation();
  fCameraDistance = engine::lerp(fCameraDistance, fCameraLerpValue, dt * 1.5f);
  fCurrentCamDir = engine::lerp(fCurrentCamDir, 90.0f - rotation, dt * 4.0f);
  if (_isStart) {
    startPhase();
    return;
  }
  const bool pursuit = _isTargetPursuit;
  flyIn(dt);
  if (pursuit) return;  // no following and no shake until the camera has arrived
  if (iCameraState == 2) deathView(dt);
  if (iCameraState == 1) follow(dt, rotation);
  if (fCamShakeImpulse > 0.0f) shakeCamera();
}

void CameraController1::startPhase() {
  if (_targetY > kTargetLowest) _targetY -= kTargetDrop;
  if (_targetStart) {
    const Vec3 target = _targetStart->position();
    tCamera->lookAt({target.x, _targetY, target.z});
  }
  if (tPlayerMesh->position().x <= tCamera->position().x) return;
  // The character has run past the camera: the chase opens the run, unless
  // a head start carries the character away from it.
  _isStart = false;
  const UseItem& items = hInGameScript->_UseItem;
  if (items._HeadStart || items._MegaHeadStart) return;
  hControllerScript->setEvict(true);
  startRoutine("waitFinishEvict", waitFinishEvict());
}

void CameraController1::flyIn(float dt) {
  _Speed += 1.0f;
  const Vec3 body = tPlayerMesh->position();
  const Vec3 goal{body.x + fCameraPositionX, body.y + fCameraPositionY, body.z};
  tCamera->setPosition(engine::stepToward(tCamera->position(), goal, dt * _Speed));
  if (_targetStart) tCamera->lookAt(_targetStart->position());
  tCamera->setLocalEulerAngles(withPitch(tCamera->localEulerAngles(), kFollowPitch));
  const Vec3 camera = tCamera->position();
  if (body.x - camera.x < kPursuitReachX && body.z - camera.z > kPursuitSlackZ) {
    tCamera->setLocalEulerAngles({kFollowPitch, 90.0f, 0.0f});
    _isTargetPursuit = false;
  }
}

void CameraController1::deathView(float dt) {
  Vec3 p = tPlayerMesh->position() + v3CamDirection * fCameraDistance;
  p.y += kDeathRise;
  tCamera->setPosition(p);
  const Vec3 euler = tCamera->localEulerAngles();
  tCamera->setLocalEulerAngles(withPitch(euler, engine::lerp(euler.x, kDeathPitch, dt * 25.0f)));
}

void CameraController1::follow(float dt, float rotation) {
  const Vec3 body = tPlayerMesh->position();
  // On a jump the camera keeps the height of the ground under the
  // character, so the picture does not bob with every jump.
  const float base = hControllerScript->bInJump ? hControllerScript->fContactPointY : body.y;
  Vec3 p = tCamera->position();
  p.y = base + fCameraPositionY;
  p.x = body.x + v3CamDirection.x * fCameraDistance + fCameraPositionX;
  p.z = engine::lerp(p.z, body.z + v3CamDirection.z * fCameraDistance, dt * _SpeedForwar);
  tCamera->setPosition(p);
  tCamera->setLocalEulerAngles({fCameraRotationX, fCurrentCamDir, fCameraRotationZ});
  // Used from the next step on: the offset turns with the character at once,
  // only the camera's z eases.
  v3CamDirection = rotateAlongY({-1.0f, 0.0f, 0.0f}, -rotation);
}

engine::Routine CameraController1::waitFinishEvict() {
  co_await engine::WaitSeconds{kEvictSeconds};
  if (hControllerScript) hControllerScript->setEvict(false);
}
