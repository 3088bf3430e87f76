/*
 * Drives the door's drop: start fills in a missing animator, and spring sets its isDown flag and
 * plays the sound.
 */
#include "game/scenery/downDoor.h"

#include "engine/animation/animator.h"
#include "engine/core/scene_object.h"
#include "game/audio/SoundObstructController.h"

void downDoor::start() {
  ProximityTrigger::start();
  if (!anim) anim = object().getComponent<engine::Animator>();
}

void downDoor::spring() {
  if (anim) anim->setBool("isDown", true);
  if (_SoundObstruct) _SoundObstruct->PlayTreeJump(true);
}
