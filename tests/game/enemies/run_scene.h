#pragma once
// A small run scene for the enemy tests: the game's content (the enemy and
// flyer templates and their clips), a game controller and a character whose
// fields the tests set by hand. Frames are 1/64 s so that game time adds up
// exactly.
#include <memory>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/content/content_library.h"
#include "engine/core/scene.h"
#include "engine/platform/engine.h"
#include "engine/platform/standard_services.h"
#include "game/GameTypes.h"
#include "game/core/GameController.h"
#include "game/player/PlayerControler.h"
#include "support/test_engine.h"

class RunScene : public ::testing::Test {
protected:
  static constexpr double kDt = 1.0 / 64;

  void SetUp() override {
    registerGameTypes();
    engine_ = test_support::startTestEngine({.content = RUNNER_CONTENT_DIR, .seed = 7});
    scene_ = &engine_->newScene("Run");
    game_ = scene_->createObject("GameController")->addComponent<GameController>();
    player_ = scene_->createObject("Player")->addComponent<PlayerControler>();
  }
  void TearDown() override { engine_.reset(); }

  engine::SceneObject* place(std::string_view templateName) {
    const engine::Template* t = engine_->content().findTemplate(templateName);
    EXPECT_NE(t, nullptr) << templateName;
    return t ? scene_->instantiate(*t) : scene_->createObject(std::string(templateName));
  }

  void frames(int n) { test_support::runFrames(*engine_, n, kDt); }
  void running() {
    game_->_GameState._GameActive = true;
    game_->_GameState._IsDie = false;
    game_->_GameState._GamePause = false;
  }
  double now() const { return engine_->time().time(); }

  std::unique_ptr<engine::Engine> engine_;
  engine::Scene* scene_ = nullptr;
  GameController* game_ = nullptr;
  PlayerControler* player_ = nullptr;
};
