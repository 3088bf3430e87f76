/*
 * Moves the prop every frame by the direction flags, then sets them from the new z for the next
 * frame. The 87 units between the ends take 8.7 seconds.
 */
#include "game/scenery/MoveA2BScript.h"

#include "engine/core/game_time.h"
#include "engine/core/transform.h"

namespace {

constexpr float kSpeed = 10.0f;
constexpr float kNearEnd = -67.0f;  // world z
constexpr float kFarEnd = 20.0f;

}  // namespace

void MoveA2BScript::update() {
  const float step = kSpeed * engine::Time::deltaTime();
  if (forwardcheck) {
    transform().setLocalEulerAngles({0, 0, 0});
    transform().translate(engine::Vec3::forward() * step);
  }
  if (backcheck) {
    transform().setLocalEulerAngles({0, 180, 0});
    transform().translate(engine::Vec3::forward() * step);
  }
  const float z = transform().position().z;
  // The flags are set, not toggled, so a prop still beyond the end next frame keeps heading back.
  if (z <= kNearEnd) {
    forwardcheck = true;
    backcheck = false;
  } else if (z >= kFarEnd) {
    forwardcheck = false;
    backcheck = true;
  }
}
