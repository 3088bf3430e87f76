#pragma once
// A real engine with an audio system, on a content folder of its own, for
// the audio tests: write content, start, make sources and clips, step frames.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/scene.h"
#include "engine/platform/engine.h"

namespace audio_test {

inline constexpr double kFrame = 1.0 / 60;

class AudioFixture {
public:
  explicit AudioFixture(bool headless = true);
  ~AudioFixture();
  AudioFixture(const AudioFixture&) = delete;
  AudioFixture& operator=(const AudioFixture&) = delete;

  // Before start(): a file under the content folder.
  void writeContent(const std::filesystem::path& relative, std::string_view text) const;
  // Builds and starts the engine (throws ContentError) with its log captured,
  // and opens an empty scene.
  void start();

  engine::Engine& engine() { return *engine_; }
  engine::AudioSystem& audio() { return *audio_; }
  engine::Scene& scene() { return *engine_->scene(); }
  const std::filesystem::path& contentDir() const { return contentDir_; }

  engine::AudioSource& makeSource(std::string name = "Speaker");
  // A clip of exactly `seconds`, made in code (a quiet steady tone).
  const engine::AudioClip& clip(std::string name, double seconds);
  // Frames of kFrame until the source stops playing (at most `limit`).
  int framesUntilSilent(const engine::AudioSource& source, int limit = 100000);
  void frames(int n);

private:
  std::filesystem::path contentDir_;
  bool headless_;
  std::unique_ptr<engine::Engine> engine_;
  engine::AudioSystem* audio_ = nullptr;
};

// Timing cases both backends must meet: a clip of `seconds` at `pitch` plays
// for seconds / pitch of frame time.
struct TimingCase {
  const char* name;
  double seconds;
  float pitch;
};
inline constexpr TimingCase kTimingCases[] = {
    {"HalfSecondAtPitchOne", 0.5, 1.0f},
    {"HalfSecondAtPitchTwo", 0.5, 2.0f},
    {"OneSecondAtHalfPitch", 1.0, 0.5f},
    {"ThirdOfASecondAtPitchOnePointFive", 0.3333, 1.5f},
};

}  // namespace audio_test
