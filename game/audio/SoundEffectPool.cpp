/*
 * StartEffect() plays a random clip and starts the wait, which ends in ResetEffect().
 */
#include "game/audio/SoundEffectPool.h"

#include "engine/audio/audio_source.h"
#include "engine/core/random_source.h"
#include "engine/core/scene.h"
#include "game/track/ObjectPool.h"

void SoundEffectPool::StartEffect() {
  if (soundSource && !soundClips.empty()) {
    // The upper bound is excluded: three clips give 0, 1 or 2.
    const int pick = engine::Random::range(0, static_cast<int>(soundClips.size()));
    soundSource->playOneShot(soundClips[static_cast<size_t>(pick)]);
  }
  // Started even without a source or clips, so a silent effect still ends on time.
  startRoutine("WaitForCompletion", WaitForCompletion());
}

void SoundEffectPool::ResetEffect() {
  if (poolAfterComplete && ObjectPool::instance) ObjectPool::instance->PoolObject(&object());
  else if (!poolAfterComplete) scene().destroy(&object());
}

engine::Routine SoundEffectPool::WaitForCompletion() {
  co_await engine::WaitSeconds{effectLength};
  ResetEffect();
}
