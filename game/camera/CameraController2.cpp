#include "game/camera/CameraController2.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_time.h"
#include "engine/core/transform.h"
#include "engine/math/vector_ops.h"

namespace {

constexpr float kHeight = 12.0f;
constexpr float kFramesPerSecond = 60.0f;  // the frame rate the ease was set at

}  // namespace

// The ease of one 60 Hz frame is a fixed step's length times `smooth`; a
// frame of `dt` eases as much as dt x 60 such frames would, so the camera
// follows as closely at 120 or 144 Hz and stands still while time does.
float CameraController2::easeFor(float perSixtieth, float dt) {
  const float k = std::clamp(perSixtieth, 0.0f, 1.0f);
  return 1.0f - std::pow(1.0f - k, dt * kFramesPerSecond);
}

void CameraController2::lateUpdate() {
  if (!fllow) return;
  target = fllow->position() + fllow->up() * distanceUp - fllow->forward() * distanceAway;
  target.y = kHeight;
  const float ease = easeFor(engine::Time::fixedDeltaTime() * smooth, engine::Time::deltaTime());
  transform().setPosition(engine::lerp(transform().position(), target, ease));
}
