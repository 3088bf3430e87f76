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
  toPcm16(samples, out);
  return out;
}

void AudioClip::toPcm16(std::span<const float> samples, std::span<int16_t> out) {
  std::transform(samples.begin(), samples.end(), out.begin(), [](float s) {
    const float scaled = std::clamp(s, -1.0f, 1.0f) * kFullScale;
    if (std::isnan(scaled)) return static_cast<int16_t>(std::lround(scaled));
    // Rounded half away from zero, as lround does, at a fraction of its
    // cost: a float this small plus a half is exact as a double, and where
    // it is not (far below a half) it truncates to zero all the same.
    const double d = scaled;
    return static_cast<int16_t>(static_cast<long>(d < 0 ? d - 0.5 : d + 0.5));
  });
}

AudioClip::AudioClip(std::string name, std::vector<int16_t> pcm)
    : name_(std::move(name)), pcm_(std::move(pcm)), serial_(nextSerial++) {}

AudioClip::AudioClip(std::string name, const std::vector<float>& samples)
    : AudioClip(std::move(name), pcm16Of(samples)) {}

AudioClip AudioClip::fromPcm16(std::string name, std::vector<int16_t> samples) {
  return AudioClip(std::move(name), std::move(samples));
}

}  // namespace engine
