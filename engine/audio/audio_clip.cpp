#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {

namespace {
std::atomic<uint64_t> nextSerial{1};

}  // namespace

std::vector<int16_t> AudioClip::pcm16Of(const std::vector<float>& samples) {
  std::vector<int16_t> out(samples.size());
  std::transform(samples.begin(), samples.end(), out.begin(), [](float s) {
    const float clipped = std::clamp(s, -1.0f, 1.0f);
    return static_cast<int16_t>(std::lround(clipped * kFullScale));
  });
  return out;
}

AudioClip::AudioClip(std::string name, std::vector<int16_t> pcm)
    : name_(std::move(name)), pcm_(std::move(pcm)), serial_(nextSerial++) {}

AudioClip::AudioClip(std::string name, const std::vector<float>& samples)
    : AudioClip(std::move(name), pcm16Of(samples)) {}

AudioClip AudioClip::fromPcm16(std::string name, std::vector<int16_t> samples) {
  return AudioClip(std::move(name), std::move(samples));
}

}  // namespace engine
