#include "game/camera/CameraController2.h"

#include "engine/core/game_time.h"
#include "engine/core/transform.h"
#include "engine/math/vector_ops.h"

namespace {

constexpr float kHeight = 12.0f;

}  // namespace

void CameraController2::lateUpdate() {
  if (!fllow) return;
  target = fllow->position() + fllow->up() * distanceUp - fllow->forward() * distanceAway;
  target.y = kHeight;
  transform().setPosition(engine::lerp(transform().position(), target, engine::Time::fixedDeltaTime() * smooth));
}
