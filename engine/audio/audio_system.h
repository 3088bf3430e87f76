#pragma once
// The audio service: the clips made from content/audio at start, the voices
// that play, the listener, and the backend they sound on.
//
// Clocks: a sound plays for exactly its clip's length divided by its pitch,
// in unscaled time, advanced in endFrame from the engine's frame time (never
// from a wall clock), so a headless run is the same every time and both
// backends end a sound on the same frame. Sound keeps playing while the time
// scale is 0; the game pauses its sources itself.
//
// Backends: OpenAL Soft when a device opens and the run is not headless;
// otherwise the silent backend, which keeps the same clocks and computes the
// same mix level. A machine without a device plays silently and says so once
// in the log.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_voice.h"
#include "engine/audio/clip_library.h"
#include "engine/core/engine_service.h"

namespace engine {

class AudioBackend;
class AudioSource;
struct VoiceSettings;

struct AudioOptions {
  // Never open a device: every sound plays silently, on the same clocks.
  bool headless = false;
};

class AudioSystem : public EngineService {
public:
  explicit AudioSystem(AudioOptions options = {});
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // The audio system sources and the listener reach: the most recently made
  // one still alive.
  static AudioSystem* current();

  // Makes the clips from content/audio/*.json (throws ContentError) and opens
  // the device.
  // The synthesised clips are kept in the data folder between runs.
  void useDataFolder(const std::filesystem::path& dataDir) override;
  void start(const std::filesystem::path& contentDir) override;
  void endFrame(double unscaledDt) override;
  // Every audio source of a scene built from content must name a clip that
  // exists. Throws ContentError.
  void sceneLoaded(Scene& scene) override;

  ClipLibrary& clips() { return clips_; }
  const ClipLibrary& clips() const { return clips_; }
  const AudioClip* findClip(std::string_view name) const { return clips_.find(name); }
  // Seconds spent at start reading the recipes (their samples are made on a
  // worker thread beside the game, for the start-up budget).
  double synthesisSeconds() const { return synthesisSeconds_; }

  // The listener: a volume over every sound (0 to 1), and a pause that holds
  // every sound where it is without changing what the sources report.
  float listenerVolume() const { return listenerVolume_; }
  void setListenerVolume(float volume);
  bool listenerPaused() const { return listenerPaused_; }
  void setListenerPaused(bool paused);

  // "openal" or "silent".
  std::string_view backendName() const;
  // What the output sounds like now, from the backend (see AudioBackend).
  float mixLevel() const;
  const std::vector<AudioVoice>& voices() const { return voices_; }
  // The audio sources alive now, in any scene.
  size_t sourceCount() const { return sources_.size(); }

private:
  friend class AudioSource;

  // What AudioSource asks for.
  void play(AudioSource& source, const AudioClip& clip);
  void playOneShot(AudioSource& source, const AudioClip& clip, float volumeScale);
  void pause(AudioSource& source, bool paused);
  void stop(AudioSource& source, bool oneShotsToo);
  bool isPlaying(const AudioSource& source) const;
  double time(const AudioSource& source) const;
  void setTime(AudioSource& source, double seconds);
  void settingsChanged(const AudioSource& source);
  void forget(AudioSource& source);

  void attach(AudioSource& source);
  void startVoice(AudioVoice voice);
  void endVoice(size_t index);
  AudioVoice* mainVoice(const AudioSource& source);
  const AudioVoice* mainVoice(const AudioSource& source) const;
  VoiceSettings settingsOf(const AudioVoice& voice) const;
  void pushSettings();

  AudioOptions options_;
  ClipLibrary clips_;
  std::unique_ptr<AudioBackend> backend_;
  std::vector<AudioVoice> voices_;
  std::vector<AudioSource*> sources_;  // told when this system goes
  std::filesystem::path contentDir_;
  uint32_t nextVoice_ = 1;
  float listenerVolume_ = 1;
  bool listenerPaused_ = false;
  double synthesisSeconds_ = 0;
  AudioSystem* previous_ = nullptr;
};

}  // namespace engine
