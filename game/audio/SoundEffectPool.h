#pragma once
// A short-lived effect with a sound: started, it plays one of its clips at
// random, and `effectLength` seconds later it goes back to the object pool
// (or is destroyed).
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace engine {
class AudioSource;
}

class SoundEffectPool : public engine::Component {
public:
  engine::AudioSource* soundSource = nullptr;
  std::vector<std::string> soundClips;
  float effectLength = 1.0f;
  bool poolAfterComplete = true;

  virtual void ResetEffect();
  virtual void StartEffect();
  engine::Routine WaitForCompletion();
};
