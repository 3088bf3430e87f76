// Placeholder bodies until the run's controllers land; replaced wholesale.
#include "game/camera/CameraController1.h"

#include "engine/core/scene_object.h"

void CameraController1::awake() { instance = this; }

void CameraController1::start() {}

void CameraController1::update() {}

void CameraController1::fixedUpdate() {}

void CameraController1::onDestroy() {
  if (instance == this) instance = nullptr;
}

void CameraController1::launchGame() {}

void CameraController1::SaveMeGame() {}

void CameraController1::setCameraShakeImpulseValue(int /*iShakeValue*/) {}

engine::Vec3 CameraController1::rotateAlongY(engine::Vec3 /*inputVector*/, float /*angletoRotate*/) { return {}; }

void CameraController1::shakeCamera() {}

void CameraController1::CameraMain() {}
