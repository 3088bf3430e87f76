#pragma once
// The game's own scene, loaded from content/ with a store in memory, run one
// physics step a frame so that every run starts on a step.
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/platform/engine.h"
#include "engine/platform/standard_services.h"
#include "game/GameTypes.h"
#include "game/progress/Data.h"

namespace game_test {

constexpr double kFrame = 0.02;

class SceneRuns : public ::testing::Test {
protected:
  void SetUp() override {
    registerGameTypes();
    Data::RestoreDefaults();
    engine::EngineOptions options;
    options.contentDir = RUNNER_CONTENT;
    options.memoryStore = true;
    options.seed = 5;
    engine_ = std::make_unique<engine::Engine>(options);
    engine::addStandardServices(*engine_);
    engine_->start();
    engine_->log().setCapture(true);
    engine_->loadScene("Scene1");
    frames(2);
  }
  void TearDown() override {
    engine_.reset();
    Data::RestoreDefaults();
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine_->frame(kFrame);
  }
  void seconds(double s) { frames(static_cast<int>(s / kFrame + 0.5)); }

  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace game_test
