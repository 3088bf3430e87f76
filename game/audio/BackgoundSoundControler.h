#pragma once
// The music and ambience: the background loop and four ambience loops
// (birds, stream, cave, snow), each on its own source so they can be
// layered. Every start follows the music switch.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace engine {
class AudioSource;
}

class BackgoundSoundControler : public engine::Component {
public:
  static inline BackgoundSoundControler* instance = nullptr;

  std::vector<std::string> EffectUrl;          // birds, stream, background, cave, snow
  engine::AudioSource* audioMain = nullptr;    // background
  engine::AudioSource* audioOther1 = nullptr;  // birds
  engine::AudioSource* audioOther2 = nullptr;  // stream
  engine::AudioSource* audioOther3 = nullptr;  // cave
  engine::AudioSource* audioOther4 = nullptr;  // snow

  void awake() override;
  void start() override;
  void onDestroy() override;

  // Each plays with true; false, or music switched off, stops its own source.
  void PlayBird(bool isShow);
  void PlayStream(bool isShow);
  void PlayBackground(bool isShow);
  void PlayCaveSound(bool IsShow);
  void PlaySnowSound(bool IsShow);
  void StopBackgroundMain();
  void StopBackgroundOther1();
  void StopBackgroundOther2();
  void StopBackgroundOther3();
  void StopBackgroundOther4();
  // Cancels "waitRepeat" and stops all five sources.
  void Stop();
  void Pause(bool _isPause);
  // Waits 20 to 99 whole seconds, then starts the background again.
  engine::Routine waitRepeat();

private:
  void takeSources();
  // Stops `source`; true when the layer is then to be started.
  bool begin(engine::AudioSource* source, bool isShow);
  // A cave or snow layer on `layer`, over the background raised to 0.7.
  void playLayer(engine::AudioSource* layer, bool isShow, size_t clip);

  bool sourcesTaken_ = false;
};
