/*
 * Keeps a source's settings and forwards playback to the audio system that holds its voices. That
 * link is empty until a first sound starts, and until then play requests go to the current system.
 * Setters store their value before notifying, because the system reads volume, pitch and loop back
 * from the source.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/core/debug.h"
#include "engine/core/scene_object.h"

namespace engine {

// Voices and the system's source list hold raw pointers to this object, so they must be dropped
// before it goes.
AudioSource::~AudioSource() {
  if (system_) system_->forget(*this);
}

// The attached system wins over a newer one, so a new sound joins the voices that stop() and
// pause() reach.
AudioSystem* AudioSource::system() const { return system_ ? system_ : AudioSystem::current(); }

const AudioClip* AudioSource::resolve(std::string_view name) const {
  const AudioSystem* s = system();
  return s ? s->findClip(name) : nullptr;
}

void AudioSource::setClip(std::string_view name) {
  if (system_) system_->stop(*this, false);
  clipName_ = std::string(name);
  clip_ = nullptr;
}

void AudioSource::setClip(const AudioClip* clip) {
  if (system_) system_->stop(*this, false);
  // The name is copied for clipName(), but clip() prefers the pointer. Null clears both.
  clipName_ = clip ? clip->name() : std::string();
  clip_ = clip;
}

const AudioClip* AudioSource::clip() const {
  // Looked up each time rather than kept: the clip belongs to the audio
  // system, which may go before the source does.
  if (clip_) return clip_;
  return clipName_.empty() ? nullptr : resolve(clipName_);
}

void AudioSource::setLoop(bool on) {
  loop_ = on;
  if (system_) system_->settingsChanged(*this);
}

void AudioSource::setVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (system_) system_->settingsChanged(*this);
}

void AudioSource::setPitch(float pitch) {
  pitch_ = std::clamp(pitch, 0.0f, 3.0f);
  if (system_) system_->settingsChanged(*this);
}

void AudioSource::play() {
  AudioSystem* s = system();
  if (!s) return;
  if (const AudioClip* c = clip()) {
    s->play(*this, *c);
  } else if (!clipName_.empty()) {
    // Having no clip set at all is fine and stays silent; only a name that finds nothing is
    // logged.
    Debug::log("sound: no clip named \"" + clipName_ + "\" for " + object().path());
  }
}

void AudioSource::playOneShot(const AudioClip* clip, float volumeScale) {
  AudioSystem* s = system();
  // A negative scale becomes 0. One above 1 is let through, and its product with the volume is
  // capped when the voice's settings are made.
  if (s && clip) s->playOneShot(*this, *clip, std::max(0.0f, volumeScale));
}

void AudioSource::playOneShot(std::string_view clipName, float volumeScale) {
  const AudioClip* c = resolve(clipName);
  if (!c) {
    Debug::log("sound: no clip named \"" + std::string(clipName) + "\" for " + object().path());
    return;
  }
  playOneShot(c, volumeScale);
}

void AudioSource::pause() {
  if (system_) system_->pause(*this, true);
}

void AudioSource::unPause() {
  if (system_) system_->pause(*this, false);
}

void AudioSource::stop() {
  if (system_) system_->stop(*this, true);
}

bool AudioSource::isPlaying() const { return system_ && system_->isPlaying(*this); }

float AudioSource::time() const { return system_ ? static_cast<float>(system_->time(*this)) : 0.0f; }

void AudioSource::setTime(float seconds) {
  if (system_) system_->setTime(*this, seconds);
}

void AudioSource::onEnable() {
  // This runs at each enabling, and since onDisable() ended the sound, the clip begins from its
  // start again.
  if (playOnAwake_) play();
}

void AudioSource::onDisable() { stop(); }

}  // namespace engine
