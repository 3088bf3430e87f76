#include "engine/audio/internal/openal_backend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <span>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/debug.h"

namespace engine {

namespace {

// One OpenAL context and the sources and buffers made in it. Sources are
// kept for reuse: making one per sound would allocate every time a coin is
// picked up.
class OpenAlBackend final : public AudioBackend {
public:
  OpenAlBackend(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {
    voices_.reserve(64);
    spare_.reserve(64);
  }

  ~OpenAlBackend() override {
    bind();
    for (const Voice& v : voices_) {
      alSourceStop(v.source);
      spare_.push_back(v.source);
    }
    if (!spare_.empty()) alDeleteSources(static_cast<ALsizei>(spare_.size()), spare_.data());
    for (const auto& [serial, buffer] : buffers_) alDeleteBuffers(1, &buffer);
    if (alcGetCurrentContext() == context_) alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
  }

  std::string_view name() const override { return "openal"; }

  void startVoice(uint32_t id, const AudioClip& clip, const VoiceSettings& settings, double offset) override {
    bind();
    const ALuint buffer = bufferFor(clip);
    const ALuint source = takeSource();
    if (!buffer || !source) return;  // the clock still runs; only this sound is not heard
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    // Sounds of this game are not placed in space: no distance, no panning.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0, 0, 0);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0);
    alSourcef(source, AL_SEC_OFFSET, static_cast<ALfloat>(offset));
    voices_.push_back({id, source});
    apply(source, settings);
  }

  void updateVoice(uint32_t id, const VoiceSettings& settings) override {
    bind();
    if (const Voice* v = find(id)) apply(v->source, settings);
  }

  void stopVoice(uint32_t id) override {
    bind();
    for (size_t i = 0; i < voices_.size(); ++i) {
      if (voices_[i].id != id) continue;
      const ALuint source = voices_[i].source;
      alSourceStop(source);
      alSourcei(source, AL_BUFFER, 0);
      spare_.push_back(source);
      voices_.erase(voices_.begin() + static_cast<long>(i));
      return;
    }
  }

  void setListenerGain(float gain) override {
    bind();
    alListenerf(AL_GAIN, gain);
  }

  float mixLevel() const override {
    bind();
    ALfloat listener = 0;
    alGetListenerf(AL_GAIN, &listener);
    float sum = 0;
    for (const Voice& v : voices_) {
      ALint state = 0;
      alGetSourcei(v.source, AL_SOURCE_STATE, &state);
      if (state != AL_PLAYING) continue;
      ALfloat gain = 0;
      alGetSourcef(v.source, AL_GAIN, &gain);
      sum += gain;
    }
    return listener * sum;
  }

private:
  struct Voice {
    uint32_t id;
    ALuint source;
  };

  // Another engine in the process may have made its own context current.
  void bind() const {
    if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
  }

  const Voice* find(uint32_t id) const {
    for (const Voice& v : voices_)
      if (v.id == id) return &v;
    return nullptr;
  }

  void apply(ALuint source, const VoiceSettings& s) {
    alSourcef(source, AL_GAIN, s.gain);
    alSourcei(source, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
    // OpenAL takes no pitch of 0: such a sound is held, as a paused one is.
    if (s.pitch > 0) alSourcef(source, AL_PITCH, s.pitch);
    const bool sound = !s.paused && s.pitch > 0;
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    // A sound that has ended by itself stays ended: playing it again would
    // start it over.
    if (sound && (state == AL_INITIAL || state == AL_PAUSED)) alSourcePlay(source);
    if (!sound && state == AL_PLAYING) alSourcePause(source);
  }

  ALuint takeSource() {
    if (!spare_.empty()) {
      const ALuint s = spare_.back();
      spare_.pop_back();
      alSourceRewind(s);  // back to the initial state
      return s;
    }
    alGetError();
    ALuint s = 0;
    alGenSources(1, &s);
    if (alGetError() != AL_NO_ERROR) {
      Debug::log("sound: no more sound sources on the device");
      return 0;
    }
    return s;
  }

  ALuint bufferFor(const AudioClip& clip) {
    if (auto it = buffers_.find(clip.serial()); it != buffers_.end()) return it->second;
    alGetError();
    ALuint b = 0;
    alGenBuffers(1, &b);
    const std::span<const int16_t> pcm = clip.pcm16();
    alBufferData(b, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)),
                 AudioClip::kSampleRate);
    if (alGetError() != AL_NO_ERROR) {
      Debug::log("sound: the clip " + clip.name() + " could not be loaded onto the device");
      alDeleteBuffers(1, &b);
      b = 0;
    }
    buffers_.emplace(clip.serial(), b);
    return b;
  }

  ALCdevice* device_;
  ALCcontext* context_;
  std::unordered_map<uint64_t, ALuint> buffers_;  // by clip serial
  std::vector<Voice> voices_;
  std::vector<ALuint> spare_;
};

}  // namespace

std::unique_ptr<AudioBackend> openOpenAlBackend(std::string& why) {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    why = "no audio device";
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    why = "the audio device would not start";
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  return std::make_unique<OpenAlBackend>(device, context);
}

}  // namespace engine
