/*
 * Runs an engine with an animation library over a temporary folder. The constructor makes the
 * folder, writeContent fills it and startEngine reads it, so content has to be written before the
 * start; frames then steps the engine, and countIn searches a log.
 */
#include "animation_test_support.h"

#include <atomic>
#include <fstream>
#include <unistd.h>

#include "engine/animation/animation_types.h"
#include "engine/core/type_registry.h"

namespace animation_test {

namespace fs = std::filesystem;

fs::path makeTempDir() {
  // The counter tells calls within a process apart, and the process id tells processes apart.
  static std::atomic<int> counter{0};
  const fs::path dir =
      fs::temp_directory_path() / ("runner_animation_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

float degreesBetween(engine::Quat a, engine::Quat b) { return engine::angle(a, b); }

AnimationTest::AnimationTest() : contentDir_(makeTempDir()) {
  // Runs once per process, though each test constructs the fixture anew, because the registry is
  // global.
  static const bool registered = [] {
    engine::registerAnimationTypes(engine::TypeRegistry::global());
    return true;
  }();
  (void)registered;
}

AnimationTest::~AnimationTest() {
  // The engine goes before the folder it was started on.
  engine_.reset();
  fs::remove_all(contentDir_);
}

void AnimationTest::writeContent(const std::string& relative, const std::string& text) const {
  const fs::path file = contentDir_ / relative;
  // An ofstream doesn't create missing folders, so a path like animation/clips/flap.json needs
  // them made first.
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

void AnimationTest::startEngine() {
  engine_ = std::make_unique<engine::Engine>(
      engine::EngineOptions{.contentDir = contentDir_, .dataDir = {}, .memoryStore = true, .seed = {}});
  // Capture is on before start(), so lines logged during the start can be counted too.
  engine_->log().setCapture(true);
  library_ = &engine_->addService(std::make_unique<engine::AnimationLibrary>());
  engine_->start();
  scene_ = &engine_->newScene();
}

void AnimationTest::frames(int n, double dt) {
  for (int i = 0; i < n; ++i) engine_->frame(dt);
}

// Counts lines, not occurrences: a line holding the text twice adds one.
size_t AnimationTest::countIn(const engine::Log& log, const std::string& text) {
  size_t n = 0;
  for (const std::string& line : log.lines())
    if (line.find(text) != std::string::npos) ++n;
  return n;
}

}  // namespace animation_test
