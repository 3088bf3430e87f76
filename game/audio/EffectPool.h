#pragma once
// A short-lived effect that goes back to the object pool (or is destroyed)
// `effectLength` seconds after it is started.
#include "engine/core/component.h"
#include "engine/core/routine.h"

class EffectPool : public engine::Component {
public:
  float effectLength = 1.0f;
  bool poolAfterComplete = true;

  // Back to the pool, or destroyed when it is not to be pooled.
  virtual void ResetEffect();
  engine::Routine WaitForCompletion();
};
