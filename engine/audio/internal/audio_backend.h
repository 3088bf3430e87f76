#pragma once
// Where sound goes: a device (OpenAL) or nowhere (the silent backend). The
// audio system keeps every clock itself, from the engine's frame time, and
// only tells the backend what to sound; so both backends start and end every
// sound on the same frame and a headless run is deterministic.
//
// A new backend implements these five calls; voices are named by the ids
// the audio system gives them.
#include <cstdint>
#include <string_view>

namespace engine {

class AudioClip;

struct VoiceSettings {
  float gain = 1;   // the source's volume times the one-shot's scale, 0 to 1
  float pitch = 1;  // speed and pitch together; 0 holds the sound silent
  bool loop = false;
  bool paused = false;
};

class AudioBackend {
public:
  virtual ~AudioBackend() = default;

  virtual std::string_view name() const = 0;
  // Starts sounding `clip` from `offset` seconds into it.
  virtual void startVoice(uint32_t id, const AudioClip& clip, const VoiceSettings& settings, double offset) = 0;
  virtual void updateVoice(uint32_t id, const VoiceSettings& settings) = 0;
  virtual void stopVoice(uint32_t id) = 0;
  // The listener's volume, over every voice.
  virtual void setListenerGain(float gain) = 0;
  // How loud the output is now: the listener's gain times the sum of the
  // gains of the voices being heard (not paused, pitch above 0).
  virtual float mixLevel() const = 0;
};

}  // namespace engine
