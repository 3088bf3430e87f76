#pragma once
// One sound being played: a source's own clip, or a one-shot on top of it.
// The audio system's list of voices is what plays, as tests and tools see it.
#include <cstdint>

namespace engine {

class AudioClip;
class AudioSource;

struct AudioVoice {
  uint32_t id = 0;
  AudioSource* source = nullptr;
  const AudioClip* clip = nullptr;
  float volumeScale = 1;  // a one-shot's scale over the source's volume
  double position = 0;    // seconds into the clip
  bool oneShot = false;
  bool paused = false;
};

}  // namespace engine
