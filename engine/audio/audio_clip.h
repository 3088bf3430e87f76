#pragma once
// A sound to play: mono samples at 44100 Hz and a name. Clips never change
// once made, so a backend may upload one once and keep it.
//
// The samples are kept as the signed 16-bit values sound devices take, made
// once when the clip is: half the memory of floats, and exactly what a
// device would have been handed from them.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
  static constexpr int kSampleRate = 44100;

  // Samples from -1 to 1; louder values are clipped to full scale.
  AudioClip(std::string name, const std::vector<float>& samples);
  static AudioClip fromPcm16(std::string name, std::vector<int16_t> samples);
  // What a clip made from these samples holds.
  static std::vector<int16_t> pcm16Of(const std::vector<float>& samples);
  // The same, written into `out` (as long as `samples`).
  static void toPcm16(std::span<const float> samples, std::span<int16_t> out);

  const std::string& name() const { return name_; }
  size_t sampleCount() const { return pcm_.size(); }
  // Sample i from -1 to 1 (full scale is 32767).
  float sample(size_t i) const { return static_cast<float>(pcm_[i]) / kFullScale; }
  // Seconds at pitch 1.
  double length() const { return static_cast<double>(pcm_.size()) / kSampleRate; }
  // The samples as signed 16-bit values, as sound devices take them.
  std::span<const int16_t> pcm16() const { return pcm_; }
  // Unique for the life of the process (never reused, unlike an address), so
  // a backend can key what it uploaded by it.
  uint64_t serial() const { return serial_; }

private:
  static constexpr float kFullScale = 32767.0f;
  AudioClip(std::string name, std::vector<int16_t> pcm);

  std::string name_;
  std::vector<int16_t> pcm_;
  uint64_t serial_;
};

}  // namespace engine
