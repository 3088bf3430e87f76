#pragma once
// A short jolt of its object when the character hits an obstacle.
#include "engine/core/component.h"
#include "engine/math/quat.h"
#include "engine/math/vec3.h"

class CameraShake : public engine::Component {
public:
  static inline CameraShake* instance = nullptr;

  float ShakeIntensity = 0.0f;
  float ShakeDecay = 0.0f;  // amplitude lost a frame
  engine::Vec3 OriginalPos;
  engine::Quat OriginalRot;
  bool Shaking = false;

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

  void DoShake();
};
