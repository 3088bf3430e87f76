#pragma once
// A fresh engine with the animation library over a temporary content folder
// that each test fills with its own animation files.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/animation/animation_library.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/math/quat.h"
#include "engine/platform/engine.h"

namespace animation_test {

class AnimationTest : public ::testing::Test {
protected:
  AnimationTest();
  ~AnimationTest() override;

  // Writes content/<relative> (e.g. "animation/runner.json").
  void writeContent(const std::string& relative, const std::string& text) const;
  // Starts the engine on the content written so far and opens an empty scene.
  void startEngine();
  void frames(int n, double dt = 1.0 / 60);
  engine::Log& log() { return engine_->log(); }
  // How many log lines contain `text`.
  int logCount(const std::string& text) { return static_cast<int>(countIn(log(), text)); }

  std::filesystem::path contentDir_;
  std::unique_ptr<engine::Engine> engine_;
  engine::AnimationLibrary* library_ = nullptr;
  engine::Scene* scene_ = nullptr;

private:
  static size_t countIn(const engine::Log& log, const std::string& text);
};

// A fresh folder under the system's temporary directory, removed by the caller.
std::filesystem::path makeTempDir();

// The angle in degrees between two rotations.
float degreesBetween(engine::Quat a, engine::Quat b);

}  // namespace animation_test
