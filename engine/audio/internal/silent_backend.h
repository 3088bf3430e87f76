#pragma once
// The backend of headless runs and of machines without a sound device: it
// sounds nothing, but keeps what it was told, so the mix level it reports is
// the one a device would have played.
#include <vector>

#include "engine/audio/internal/audio_backend.h"

namespace engine {

class SilentBackend : public AudioBackend {
public:
  SilentBackend() { voices_.reserve(64); }

  std::string_view name() const override { return "silent"; }
  void startVoice(uint32_t id, const AudioClip& clip, const VoiceSettings& settings, double offset) override;
  void updateVoice(uint32_t id, const VoiceSettings& settings) override;
  void stopVoice(uint32_t id) override;
  void setListenerGain(float gain) override { listenerGain_ = gain; }
  float mixLevel() const override;

private:
  struct Voice {
    uint32_t id;
    VoiceSettings settings;
  };
  std::vector<Voice> voices_;
  float listenerGain_ = 1;
};

}  // namespace engine
