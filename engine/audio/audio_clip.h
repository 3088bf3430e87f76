#pragma once
// A sound to play: mono samples at 44100 Hz and a name. Clips never change
// once made, so a backend may upload one once and keep it.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
  static constexpr int kSampleRate = 44100;

  // Samples from -1 to 1; louder values are clipped when the clip is played.
  AudioClip(std::string name, std::vector<float> samples);
  static AudioClip fromPcm16(std::string name, std::span<const int16_t> samples);

  const std::string& name() const { return name_; }
  std::span<const float> samples() const { return samples_; }
  size_t sampleCount() const { return samples_.size(); }
  // Seconds at pitch 1.
  double length() const { return static_cast<double>(samples_.size()) / kSampleRate; }
  // The samples as signed 16-bit values, as sound devices take them.
  std::vector<int16_t> pcm16() const;
  // Unique for the life of the process (never reused, unlike an address), so
  // a backend can key what it uploaded by it.
  uint64_t serial() const { return serial_; }

private:
  std::string name_;
  std::vector<float> samples_;
  uint64_t serial_;
};

}  // namespace engine
