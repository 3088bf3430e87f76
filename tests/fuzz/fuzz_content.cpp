// A scene file as a level designer may leave it: it loads, or it is refused
// with a ContentError naming the file and the place; nothing else may happen.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/content/content_error.h"
#include "engine/content/content_library.h"
#include "engine/core/scene.h"
#include "engine/platform/engine.h"

namespace fs = std::filesystem;

namespace {

// A content folder of its own, holding the fuzzed scene and nothing else.
struct Folder {
  fs::path root = fs::temp_directory_path() / ("runner-fuzz-content-" + std::to_string(::getpid()));
  Folder() {
    fs::create_directories(root / "scenes");
    fs::copy(fs::path(RUNNER_FUZZ_CONTENT) / "scenes" / "Tiny.json", root / "scenes" / "Tiny.json",
             fs::copy_options::overwrite_existing);
  }
  ~Folder() {
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
};

engine::Engine& fuzzEngine(const fs::path& root) {
  static std::unique_ptr<engine::Engine> engine = [&] {
    engine::EngineOptions options;
    options.contentDir = root;
    options.memoryStore = true;
    auto made = std::make_unique<engine::Engine>(options);
    made->start();
    return made;
  }();
  return *engine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Folder folder;
  engine::Engine& engine = fuzzEngine(folder.root);
  {
    std::ofstream out(folder.root / "scenes" / "Fuzz.json", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  try {
    engine.loadScene("Fuzz");
  } catch (const engine::ContentError&) {}
  return 0;
}
