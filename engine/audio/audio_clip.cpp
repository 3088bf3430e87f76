#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {

namespace {
std::atomic<uint64_t> nextSerial{1};
}

AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : name_(std::move(name)), samples_(std::move(samples)), serial_(nextSerial++) {}

AudioClip AudioClip::fromPcm16(std::string name, std::span<const int16_t> samples) {
  std::vector<float> f(samples.size());
  std::transform(samples.begin(), samples.end(), f.begin(), [](int16_t s) { return static_cast<float>(s) / 32768.0f; });
  return AudioClip(std::move(name), std::move(f));
}

std::vector<int16_t> AudioClip::pcm16() const {
  std::vector<int16_t> out(samples_.size());
  std::transform(samples_.begin(), samples_.end(), out.begin(), [](float s) {
    const float clipped = std::clamp(s, -1.0f, 1.0f);
    return static_cast<int16_t>(std::lround(clipped * 32767.0f));
  });
  return out;
}

}  // namespace engine
