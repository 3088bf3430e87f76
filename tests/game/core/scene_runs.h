#pragma once
// The game's own scene, loaded from content/ with a store in memory, run one
// physics step a frame so that every run starts on a step.
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "engine/platform/engine.h"
#include "engine/platform/standard_services.h"
#include "game/GameTypes.h"
#include "game/player/PlayerControler.h"
#include "game/progress/Data.h"
#include "game/track/MapScripts.h"
#include "game/track/PatchesRandomizer.h"
#include "support/test_engine.h"

namespace game_test {

constexpr double kFrame = 0.02;

// Runs on, untouchable by obstacles, until a corner's turn window opens, and
// swipes the way the corner turns. False when no corner came.
inline bool swipeTheNextCorner(engine::Engine& engine) {
  PlayerControler& player = *PlayerControler::instance;
  for (int i = 0; i < 3000 && !player._CheckTurn; ++i) {
    player._IsUndie = true;
    engine.frame(kFrame);
  }
  if (!player._CheckTurn) return false;
  const MapScripts* corner = PatchesRandomizer::instance->goCurrentPatch->getComponent<MapScripts>();
  const bool left = corner->_MapType == MapType::Ro_TL;
  engine.service<engine::InputSystem>()->script().swipe(left ? engine::SwipeMotion::Left : engine::SwipeMotion::Right);
  for (int i = 0; i < 600 && player._TurnDirection == StrafeDirection::straight; ++i) engine.frame(kFrame);
  return player._TurnDirection != StrafeDirection::straight;
}

class SceneRuns : public ::testing::Test {
protected:
  void SetUp() override {
    registerGameTypes();
    Data::RestoreDefaults();
    engine_ = test_support::startTestEngine({.content = RUNNER_CONTENT, .seed = 5});
    engine_->loadScene("Scene1");
    frames(2);
  }
  void TearDown() override {
    engine_.reset();
    Data::RestoreDefaults();
  }

  void frames(int n) { test_support::runFrames(*engine_, n, kFrame); }
  void seconds(double s) { frames(static_cast<int>(s / kFrame + 0.5)); }

  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace game_test
