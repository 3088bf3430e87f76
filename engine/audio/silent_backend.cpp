/*
 * Keeps the started voices and their settings without playing them, so that the level of the mix
 * can still be asked for.
 */
#include "engine/audio/internal/silent_backend.h"

#include <algorithm>

namespace engine {

void SilentBackend::startVoice(uint32_t id, const AudioClip&, const VoiceSettings& settings, double) {
  voices_.push_back({id, settings});
}

void SilentBackend::updateVoice(uint32_t id, const VoiceSettings& settings) {
  for (Voice& v : voices_)
    if (v.id == id) v.settings = settings;
}

void SilentBackend::stopVoice(uint32_t id) {
  std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

float SilentBackend::mixLevel() const {
  float sum = 0;
  // Paused voices and those with no positive pitch add nothing; the sum is not capped.
  for (const Voice& v : voices_)
    if (!v.settings.paused && v.settings.pitch > 0) sum += v.settings.gain;
  return listenerGain_ * sum;
}

}  // namespace engine
