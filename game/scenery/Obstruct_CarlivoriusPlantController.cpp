/*
 * Adds the plant's own parts to the proximity check of the base class, whose update calls spring.
 */
#include "game/scenery/Obstruct_CarlivoriusPlantController.h"

#include "engine/animation/animator.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigid_body.h"
#include "game/audio/SoundObstructController.h"

void Obstruct_CarlivoriusPlantController::start() {
  // The base start finds the character and the sound controller; without it update would return
  // early and the plant would never spring.
  ProximityTrigger::start();
  if (!enemy) enemy = object().getComponent<engine::Animator>();
  if (!rb) rb = object().getComponent<engine::RigidBody>();
  if (particles) particles->setActive(false);
  instance = this;
}

void Obstruct_CarlivoriusPlantController::onDestroy() {
  if (instance == this) instance = nullptr;
}

void Obstruct_CarlivoriusPlantController::spring() {
  if (_SoundObstruct) _SoundObstruct->PlaySnake(true);
}
