/*
 * Owns the list of playing voices and mirrors it into a backend. A request from a source becomes a
 * voice with its own id and position, endFrame() advances the positions and removes finished
 * voices, and settingsOf() derives what the backend is told from the source, the voice and the
 * listener. Positions are kept here and not asked of the device, which is what lets start() swap
 * the backend under running sounds.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/audio/internal/audio_backend.h"
#include "engine/audio/internal/clip_cache.h"
#include "engine/audio/internal/openal_backend.h"
#include "engine/audio/internal/silent_backend.h"
#include "engine/content/content_error.h"
#include "engine/core/debug.h"
#include "engine/core/game_time.h"
#include "engine/core/scene.h"

namespace engine {

namespace {

// Every audio system alive, newest last; the newest is the current one.
std::vector<AudioSystem*>& alive() {
  // Created on first use, so a system constructed during static initialisation finds it ready.
  static std::vector<AudioSystem*> systems;
  return systems;
}

// An object's own sources come before its children's, which decides which missing clip
// sceneLoaded() reports first.
void collectSources(const SceneObject& o, std::vector<AudioSource*>& out) {
  for (AudioSource* s : o.getComponents<AudioSource>()) out.push_back(s);
  for (const SceneObject* child : o.children()) collectSources(*child, out);
}

}  // namespace

// The silent backend is there from the start, so backend_ can be used without a null check before
// start() or when no device opens.
AudioSystem::AudioSystem(AudioOptions options) : options_(options), backend_(std::make_unique<SilentBackend>()) {
  // Room for every sound of a busy moment, so playing one allocates nothing.
  voices_.reserve(64);
  sources_.reserve(64);
  alive().push_back(this);
}

AudioSystem::~AudioSystem() {
  // Sources may outlive the system; without this their destructors would call forget() on a
  // destroyed object.
  for (AudioSource* s : sources_) s->system_ = nullptr;
  // Erased by value, since systems need not go in reverse order of creation.
  std::erase(alive(), this);
}

AudioSystem* AudioSystem::current() { return alive().empty() ? nullptr : alive().back(); }

void AudioSystem::useDataFolder(const std::filesystem::path& dataDir) {
  clips_.setCacheFile(dataDir / ClipCache::kFileName);
}

void AudioSystem::start(const std::filesystem::path& contentDir) {
  contentDir_ = contentDir;
  const auto began = std::chrono::steady_clock::now();
  clips_.loadFolder(contentDir / "audio");
  synthesisSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  // Comes after the clips are loaded, so a headless run still reports errors in the audio content.
  if (options_.headless) return;
  std::string why;
  std::unique_ptr<AudioBackend> device = openOpenAlBackend(why);
  if (!device) {
    Debug::log("sound: " + why + ", playing silently");
    return;
  }
  backend_ = std::move(device);
  backend_->setListenerGain(listenerVolume_);
  // Sounds begun before this point move to the device at the position they have reached.
  for (const AudioVoice& v : voices_) backend_->startVoice(v.id, *v.clip, settingsOf(v), v.position);
}

void AudioSystem::endFrame(double unscaledDt) {
  if (listenerPaused_ || unscaledDt <= 0) return;
  for (size_t i = 0; i < voices_.size();) {
    AudioVoice& v = voices_[i];
    if (!v.paused) {
      // The pitch is read every frame, so a change rescales what is left.
      v.position += unscaledDt * v.source->pitch();
      const double length = v.clip->length();
      if (!v.oneShot && v.source->loop()) {
        // fmod keeps the overshoot: a 1 s clip at position 1.2 goes on from 0.2, so loops do not
        // drift.
        if (v.position >= length) v.position = std::fmod(v.position, length);
      } else if (v.position >= length - GameTime::kEpsilon) {
        // The epsilon ends a sound that rounding left just short of its length, instead of holding
        // it one more frame. The erase moves the next voice into slot i, so i must not advance.
        endVoice(i);
        continue;
      }
    }
    ++i;
  }
}

void AudioSystem::sceneLoaded(Scene& scene) {
  std::vector<AudioSource*> sources;
  for (const SceneObject* root : scene.roots()) collectSources(*root, sources);
  for (const AudioSource* s : sources) {
    // A source with no clip name is valid; only a name that the library lacks is an error.
    if (s->clipName().empty() || clips_.contains(s->clipName())) continue;
    std::string known;
    for (const std::string& name : clips_.names()) known += (known.empty() ? "" : ", ") + name;
    throw ContentError((contentDir_ / "scenes" / (scene.name() + ".json")).string(),
                       s->object().path() + ":AudioSource.clip",
                       "no clip named \"" + s->clipName() +
                           "\" in content/audio (there are: " + (known.empty() ? "none" : known) + ")");
  }
}

std::string_view AudioSystem::backendName() const { return backend_->name(); }

float AudioSystem::mixLevel() const { return backend_->mixLevel(); }

void AudioSystem::setListenerVolume(float volume) {
  listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
  backend_->setListenerGain(listenerVolume_);
}

void AudioSystem::setListenerPaused(bool paused) {
  // The voices' own paused flags stay untouched, so a source paused by itself is still paused when
  // the listener resumes.
  if (paused == listenerPaused_) return;
  listenerPaused_ = paused;
  pushSettings();
}

void AudioSystem::play(AudioSource& source, const AudioClip& clip) {
  // Ending the source's previous sound keeps at most one voice per source that is not a one-shot,
  // which mainVoice() relies on. One-shots play on.
  stop(source, false);
  startVoice({.source = &source, .clip = &clip});
}

void AudioSystem::playOneShot(AudioSource& source, const AudioClip& clip, float volumeScale) {
  startVoice({.source = &source, .clip = &clip, .volumeScale = volumeScale, .oneShot = true});
}

void AudioSystem::pause(AudioSource& source, bool paused) {
  for (AudioVoice& v : voices_) {
    if (v.source != &source || v.paused == paused) continue;
    v.paused = paused;
    backend_->updateVoice(v.id, settingsOf(v));
  }
}

void AudioSystem::stop(AudioSource& source, bool oneShotsToo) {
  // Walks backwards because endVoice() erases, which shifts only the voices already visited.
  for (size_t i = voices_.size(); i-- > 0;)
    if (voices_[i].source == &source && (oneShotsToo || !voices_[i].oneShot)) endVoice(i);
}

bool AudioSystem::isPlaying(const AudioSource& source) const {
  return std::any_of(voices_.begin(), voices_.end(),
                     [&](const AudioVoice& v) { return v.source == &source && !v.paused; });
}

double AudioSystem::time(const AudioSource& source) const {
  const AudioVoice* v = mainVoice(source);
  return v ? v->position : 0;
}

void AudioSystem::setTime(AudioSource& source, double seconds) {
  AudioVoice* v = mainVoice(source);
  if (!v) return;
  // A device takes no offset at or past the end: the last sample is as far as it goes.
  const double last = v->clip->length() - 1.0 / AudioClip::kSampleRate;
  // For a 1 s clip the furthest position is 1 - 1/44100 s. The inner max keeps the upper bound
  // from dropping below 0, as clamp requires.
  v->position = std::clamp(seconds, 0.0, std::max(0.0, last));
  // The backend takes an offset only when a voice starts, so seeking restarts it. The id stays the
  // same, so later updates still reach it.
  backend_->stopVoice(v->id);
  backend_->startVoice(v->id, *v->clip, settingsOf(*v), v->position);
}

void AudioSystem::settingsChanged(const AudioSource& source) {
  for (const AudioVoice& v : voices_)
    if (v.source == &source) backend_->updateVoice(v.id, settingsOf(v));
}

void AudioSystem::forget(AudioSource& source) {
  stop(source, true);
  std::erase(sources_, &source);
  source.system_ = nullptr;
}

void AudioSystem::attach(AudioSource& source) {
  // Returning here keeps a source from being listed twice in sources_.
  if (source.system_ == this) return;
  // A source belongs to one system at a time; leaving the old one ends all its voices there.
  if (source.system_) source.system_->forget(source);
  source.system_ = this;
  sources_.push_back(&source);
}

// Refusing empty clips also keeps endFrame() from dividing by a zero length when looping. The
// source is attached only once a voice really starts.
void AudioSystem::startVoice(AudioVoice voice) {
  // An empty clip has nothing to play: it is over before it starts.
  if (voice.clip->sampleCount() == 0) return;
  attach(*voice.source);
  // Voices are known to the backend by id, because their indexes shift whenever one ends.
  voice.id = nextVoice_++;
  voices_.push_back(voice);
  backend_->startVoice(voice.id, *voice.clip, settingsOf(voice), voice.position);
}

void AudioSystem::endVoice(size_t index) {
  backend_->stopVoice(voices_[index].id);
  // Invalidates references and indexes to this voice and those after it, so callers must not touch
  // them afterwards.
  voices_.erase(voices_.begin() + static_cast<long>(index));
}

AudioVoice* AudioSystem::mainVoice(const AudioSource& source) {
  for (AudioVoice& v : voices_)
    if (v.source == &source && !v.oneShot) return &v;
  return nullptr;
}

const AudioVoice* AudioSystem::mainVoice(const AudioSource& source) const {
  // The cast only shares the search: the other overload changes nothing, and the result is const
  // again.
  return const_cast<AudioSystem*>(this)->mainVoice(source);
}

VoiceSettings AudioSystem::settingsOf(const AudioVoice& v) const {
  // The cap applies to the product: volume 0.5 with scale 3 gives 1.5 and plays at 1. Listener
  // volume is left out, as the backend gets it separately.
  return {.gain = std::clamp(v.source->volume() * v.volumeScale, 0.0f, 1.0f),
          .pitch = v.source->pitch(),
          .loop = !v.oneShot && v.source->loop(),
          .paused = v.paused || listenerPaused_};
}

void AudioSystem::pushSettings() {
  for (const AudioVoice& v : voices_) backend_->updateVoice(v.id, settingsOf(v));
}

}  // namespace engine
