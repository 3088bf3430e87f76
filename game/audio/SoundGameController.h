#pragma once
// The pickups' sounds: five coin sounds drawn at random and the bonus item's
// sound, on one source, so a coin cuts an item sound short. Not paused with
// the game. Every sound follows the sound-effects switch.
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {
class AudioSource;
}

class SoundGameController : public engine::Component {
public:
  static inline SoundGameController* instance = nullptr;

  std::vector<std::string> EffectUrl;  // coin 1 to 5, item
  engine::AudioSource* audio = nullptr;
  engine::AudioSource* audioOther = nullptr;

  void awake() override;
  void start() override;
  void onDestroy() override;

  // Each plays with true; false, or sounds switched off, stops `audio`.
  void PlayCollectCoin(bool isShow);
  void PlayCollectItem(bool isShow);
  void Pause(bool _isPause);

private:
  void takeSources();
  bool begin(bool isShow);

  bool sourcesTaken_ = false;
};
