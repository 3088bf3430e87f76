#pragma once
// The sounds of the track: animated obstacles, animals, roadside enemies,
// hits and the stream, all on one source (a new one replaces the last). The
// stream's loop is started only while nothing else plays. Every sound
// follows the sound-effects switch.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {
class AudioSource;
}

class SoundObstructController : public engine::Component {
public:
  static inline SoundObstructController* instance = nullptr;

  // plant, tree jump, stream, enemy jump, monkey, animal, snake, crash, attack
  std::vector<std::string> EffectUrl;
  engine::AudioSource* audio = nullptr;

  void awake() override;
  void start() override;
  void onDestroy() override;

  // Each plays with true; false, or sounds switched off, stops `audio`.
  void Play_CarlivorousPlant(bool isShow);
  void PlayTreeJump(bool isShow);
  void PlayTream(bool isShow);
  void PlayEnemyJump(bool isShow);
  void PlayMonkey(bool isShow);
  void Playanimal(bool isShow);
  void PlaySnake(bool isShow);
  void EnemyCrash(bool isShow);
  void PlayerAttack(bool isShow);
  // Whether `audio` is playing (both ask the same source).
  bool CheckPlayTreeJump();
  bool CheckPlayTream();
  void Stop();
  void Pause(bool _isShow);

private:
  void takeSources();
  // Without a volume the source keeps the one the last sound left (the
  // stream's 0.5 after a stream).
  void playOn(bool isShow, size_t clip, bool loop, std::optional<float> volume);
};
