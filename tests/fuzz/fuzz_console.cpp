// Console lines as a script brings them: every line either runs or fails with
// one line on the error stream; nothing may crash. Commands that run frames
// are kept short, or one input could run for hours.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/core/value_text.h"
#include "engine/platform/console.h"
#include "engine/platform/engine.h"
#include "game/GameTypes.h"
#include "game/progress/Data.h"

namespace {

constexpr int64_t kMostFrames = 5;

engine::Engine& fuzzEngine() {
  static std::unique_ptr<engine::Engine> engine = [] {
    registerGameTypes();
    engine::EngineOptions options;
    options.contentDir = RUNNER_FUZZ_CONTENT;
    options.memoryStore = true;
    options.seed = 1;
    auto made = std::make_unique<engine::Engine>(options);
    made->start();
    made->loadScene("Tiny");
    return made;
  }();
  return *engine;
}

// frames, steps and seconds with a count above a few frames are left out.
bool tooLong(std::string_view line) {
  line = engine::ValueText::trim(line);
  for (std::string_view word : {"frames", "steps", "seconds"}) {
    if (line.substr(0, word.size()) != word) continue;
    const auto count = engine::ValueText::parseFloat(line.substr(word.size()));
    return !count || *count > kMostFrames || *count < -kMostFrames;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Engine& engine = fuzzEngine();
  Data::RestoreDefaults();
  std::ostringstream out, err;
  engine::Console console(engine, out, err, 1.0 / 60);
  std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
  for (std::string line; std::getline(lines, line);) {
    if (tooLong(line)) continue;
    if (console.execute(line) == engine::Console::Result::Quit) break;
  }
  if (!engine.scene() || engine.fatalError()) engine.loadScene("Tiny");
  return 0;
}
