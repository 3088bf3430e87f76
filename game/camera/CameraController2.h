#pragma once
// A simple follow camera: behind and above the object it follows, always at
// height 12, eased toward that point after every frame's updates.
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
};
