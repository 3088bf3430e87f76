#pragma once
// Static facade over the current audio system's listener, so game code reads
// AudioListener::setVolume(0) the way its rules are written. With no audio
// system, reads answer the defaults and writes are dropped.
namespace engine {

class AudioListener {
public:
  // Over every sound, 0 to 1.
  static float volume();
  static void setVolume(float volume);
  // Holds every sound where it is; sources still report themselves playing.
  static bool pause();
  static void setPause(bool paused);
};

}  // namespace engine
