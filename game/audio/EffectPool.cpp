/*
 * Waits out effectLength, then returns the object to the pool or destroys it, as poolAfterComplete
 * says.
 */
#include "game/audio/EffectPool.h"

#include "engine/core/scene.h"
#include "game/track/ObjectPool.h"

void EffectPool::ResetEffect() {
  if (poolAfterComplete && ObjectPool::instance) ObjectPool::instance->PoolObject(&object());
  else if (!poolAfterComplete) scene().destroy(&object());
}

engine::Routine EffectPool::WaitForCompletion() {
  co_await engine::WaitSeconds{effectLength};
  ResetEffect();
}
