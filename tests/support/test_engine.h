#pragma once
// The engine as the tests make it: a content folder, a store in memory, a
// seed (none: the engine's own), the standard services or only those a test
// adds, started, its log kept for the test to read. Frames then pass at the
// test's frame time.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "engine/platform/engine.h"
#include "engine/platform/standard_services.h"

namespace test_support {

struct TestEngineSetup {
  std::filesystem::path content{};
  std::optional<uint64_t> seed{};
  // False: only the services `addServices` gives it.
  bool standardServices = true;
  engine::ServiceOptions services{};
  // Keep the log for the test: from just after the start, from the start
  // itself (to read what it said), or not at all (long sessions).
  enum class Log { AfterStart, FromStart, Off };
  Log log = Log::AfterStart;
};

inline std::unique_ptr<engine::Engine> startTestEngine(const TestEngineSetup& setup,
                                                       const std::function<void(engine::Engine&)>& addServices = {}) {
  engine::EngineOptions options;
  options.contentDir = setup.content;
  options.memoryStore = true;
  options.seed = setup.seed;
  auto e = std::make_unique<engine::Engine>(options);
  if (setup.standardServices) engine::addStandardServices(*e, setup.services);
  if (addServices) addServices(*e);
  using Log = TestEngineSetup::Log;
  if (setup.log == Log::FromStart) e->log().setCapture(true);
  e->start();
  if (setup.log == Log::AfterStart) e->log().setCapture(true);
  return e;
}

// `n` frames of `frameTime` seconds each.
inline void runFrames(engine::Engine& e, int n, double frameTime) {
  for (int i = 0; i < n; ++i) e.frame(frameTime);
}

}  // namespace test_support
