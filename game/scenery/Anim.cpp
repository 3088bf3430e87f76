/*
 * Publishes the running component as `instance` and fades its clip player to "Down" on request.
 */
#include "game/scenery/Anim.h"

#include "engine/animation/clip_player.h"
#include "engine/core/scene_object.h"

namespace {

constexpr float kFade = 0.3f;  // seconds

}  // namespace

void Anim::start() {
  if (!_Ani) _Ani = object().getComponent<engine::ClipPlayer>();
  instance = this;
}

void Anim::onDestroy() {
  // A later one may have taken over `instance`; it must survive this one's end.
  if (instance == this) instance = nullptr;
}

void Anim::PlayAnim() {
  if (_Ani) _Ani->crossFade("Down", kFade);
}
