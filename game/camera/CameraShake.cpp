// Placeholder bodies until the run's controllers land; replaced wholesale.
#include "game/camera/CameraShake.h"

#include "engine/core/scene_object.h"

void CameraShake::awake() { instance = this; }

void CameraShake::start() {}

void CameraShake::update() {}

void CameraShake::onDestroy() {
  if (instance == this) instance = nullptr;
}

void CameraShake::DoShake() {}
