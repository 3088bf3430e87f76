/*
 * Gives each audio test an engine with an audio system over its own temporary content folder.
 * Content is written first, then start builds the engine; sources, clips and frames need it to be
 * running.
 */
#include "audio_fixture.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <vector>

#include "engine/audio/audio_types.h"
#include "engine/core/type_registry.h"
#include "support/test_engine.h"

namespace audio_test {

namespace fs = std::filesystem;

namespace {
// Together with the process id this keeps the folders of several fixtures and of test programs
// running side by side apart.
std::atomic<int> folders{0};
}

AudioFixture::AudioFixture(bool headless)
    : contentDir_(fs::temp_directory_path() /
                  ("runner-audio-" + std::to_string(getpid()) + "-" + std::to_string(folders++))),
      headless_(headless) {
  engine::registerAudioTypes(engine::TypeRegistry::global());
  // Process ids come round again, so an earlier run may have left a folder of this name.
  fs::remove_all(contentDir_);
  fs::create_directories(contentDir_);
}

AudioFixture::~AudioFixture() {
  // The engine goes before the folder it runs on. The error code keeps the removal from throwing
  // out of the destructor.
  engine_.reset();
  std::error_code ignored;
  fs::remove_all(contentDir_, ignored);
}

void AudioFixture::writeContent(const fs::path& relative, std::string_view text) const {
  fs::create_directories((contentDir_ / relative).parent_path());
  std::ofstream(contentDir_ / relative, std::ios::binary) << text;
}

void AudioFixture::start() {
  // The tests read what the start said.
  engine_ = test_support::startTestEngine(
      {.content = contentDir_, .standardServices = false, .log = test_support::TestEngineSetup::Log::FromStart},
      [this](engine::Engine& e) {
        // The engine owns the system; audio_ only points to it.
        audio_ = &e.addService(std::make_unique<engine::AudioSystem>(engine::AudioOptions{.headless = headless_}));
      });
  engine_->newScene();
}

engine::AudioSource& AudioFixture::makeSource(std::string name) {
  engine::SceneObject* o = scene().createObject(std::move(name));
  return *o->addComponent<engine::AudioSource>();
}

const engine::AudioClip& AudioFixture::clip(std::string name, double seconds) {
  // Adding 0.5 rounds to the nearest sample.
  const auto n = static_cast<size_t>(seconds * engine::AudioClip::kSampleRate + 0.5);
  std::vector<float> samples(n);
  for (size_t i = 0; i < n; ++i) samples[i] = (i / 50) % 2 ? 0.25f : -0.25f;  // 441 Hz square
  return audio_->clips().add(engine::AudioClip(std::move(name), std::move(samples)));
}

// Returns 0 for a source that is already silent, and limit if it never stops in time.
int AudioFixture::framesUntilSilent(const engine::AudioSource& source, int limit) {
  int n = 0;
  while (source.isPlaying() && n < limit) {
    engine_->frame(kFrame);
    ++n;
  }
  return n;
}

void AudioFixture::frames(int n) { test_support::runFrames(*engine_, n, kFrame); }

}  // namespace audio_test
