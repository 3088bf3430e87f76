#pragma once
// The enemies' sounds: the pursuit cue at a run's start (a screech with
// flapping under it on a second source), the opening flyer's flapping and
// the chase loop. Every sound follows the sound-effects switch.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {
class AudioSource;
}

class SoundEnemyController : public engine::Component {
public:
  static inline SoundEnemyController* instance = nullptr;

  std::vector<std::string> EffectUrl;  // -, chase loop, flapping, pursuit, start
  engine::AudioSource* audio = nullptr;
  engine::AudioSource* audioOther = nullptr;

  void awake() override;
  void start() override;
  void onDestroy() override;

  // Each plays with true; false, or sounds switched off, stops `audio`.
  void PlayEvict(bool isShow);
  void PlayFlapping(bool isShow);
  void PlayPersuit(bool isShow);
  void PlayStart(bool isShow);
  void Stop();
  void Pause(bool _isShow);

private:
  void takeSources();
  bool begin(bool isShow);

  bool sourcesTaken_ = false;
};
