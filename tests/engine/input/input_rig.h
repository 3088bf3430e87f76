#pragma once
// A real engine with an input system and an empty scene, for the input tests;
// it restores the screen size the test may change.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/input/input_system.h"
#include "engine/input/screen.h"
#include "engine/platform/engine.h"

namespace input_test {

inline constexpr double kDt = 1.0 / 60.0;

inline std::filesystem::path freshDir(const std::string& what) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "-" + info->name();
  for (char& c : name)
    if (c == '/') c = '_';
  auto dir =
      std::filesystem::temp_directory_path() / ("runner-input-" + std::to_string(::getpid()) + "-" + name + "-" + what);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

class ScreenSize {
public:
  ScreenSize(int w, int h) { engine::Screen::setSize(w, h); }
  ~ScreenSize() { engine::Screen::setSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight); }
};

struct Rig {
  std::filesystem::path dir = freshDir("content");
  engine::Engine engine{engine::EngineOptions{.contentDir = dir, .dataDir = {}, .memoryStore = true, .seed = 7}};
  engine::InputSystem& input = engine.addService(std::make_unique<engine::InputSystem>());

  Rig() {
    engine.start();
    engine.newScene();
  }
  ~Rig() { std::filesystem::remove_all(dir); }

  const engine::InputState& frame() {
    engine.frame(kDt);
    return input.state();
  }
  // The state hash of each of the next `n` frames.
  std::vector<uint64_t> hashes(int n) {
    std::vector<uint64_t> out;
    for (int i = 0; i < n; ++i) out.push_back(frame().hash());
    return out;
  }
};

}  // namespace input_test
