#pragma once
// A simple follow camera: behind and above the object it follows, always at
// height 12, eased toward that point after every frame's updates, by as
// much in a second of game time at every frame rate.
#include "engine/core/component.h"
#include "engine/math/vec3.h"

namespace engine {
class Transform;
}

class CameraController2 : public engine::Component {
public:
  float distanceAway = 0.0f;
  float distanceUp = 0.0f;
  float smooth = 0.0f;
  engine::Transform* fllow = nullptr;
  engine::Vec3 target;

  void lateUpdate() override;

  // The share of the way a frame of `dt` seconds eases, from the share of a
  // sixtieth of a second.
  static float easeFor(float perSixtieth, float dt);
};
