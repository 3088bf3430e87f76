#pragma once
// The character's sounds: the run loop, jump, duck, fall and button sounds on
// one source, the hurt sound on a second one so that a trip never cuts a jump
// or a duck short. Every sound follows the sound-effects switch.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {
class AudioSource;
}

class SoundPlayerControler : public engine::Component {
public:
  static inline SoundPlayerControler* instance = nullptr;

  std::vector<std::string> EffectUrl;  // run loop, hurt, fall, jump, duck, button
  engine::AudioSource* audio = nullptr;
  engine::AudioSource* audioOther = nullptr;

  void awake() override;
  void start() override;
  void onDestroy() override;

  // Each plays with true; false, or sounds switched off, stops its source.
  void PlayRun(bool isShow);
  void PlayHurt(bool isShow);
  void PlayFall(bool isShow);
  void PlayJump(bool isShow);
  void PlayDuck(bool isShow);
  void playbutton(bool isShow);
  void StopSound();
  void Pause(bool _isPause);

private:
  void takeSources();
  // Stops `guard`; true when the sound is then to be played.
  bool begin(engine::AudioSource* guard, bool isShow);
  // A one-shot on `audio` at full volume and normal pitch.
  void playShort(bool isShow, size_t clip);

  bool sourcesTaken_ = false;
};
