#pragma once
// A small run scene for the camera tests: a game controller and a character
// (with its rotating body "Player/PlayerRotation") whose fields the tests
// set by hand, the main camera and the start marker tagged "target". Frames
// of 0.02 s run exactly one physics step each.
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/platform/engine.h"
#include "engine/platform/standard_services.h"
#include "engine/render/camera.h"
#include "game/GameTypes.h"
#include "game/core/GameController.h"
#include "game/player/PlayerControler.h"
#include "support/test_engine.h"

class CameraScene : public ::testing::Test {
protected:
  static constexpr double kDt = 0.02;

  void SetUp() override {
    registerGameTypes();
    engine_ = test_support::startTestEngine({.content = RUNNER_CONTENT_DIR, .seed = 11});
    scene_ = &engine_->newScene("Run");
    game_ = scene_->createObject("GameController")->addComponent<GameController>();
    engine::SceneObject* player = scene_->createObject("Player");
    player_ = player->addComponent<PlayerControler>();
    body_ = &scene_->createObject("PlayerRotation", player)->transform();
    engine::SceneObject* camera = scene_->createObject("Main Camera");
    camera->setTag("MainCamera");
    camera->addComponent<engine::Camera>();
    camera_ = &camera->transform();
    engine::SceneObject* target = scene_->createObject("StartTarget");
    target->setTag("target");
    target->transform().setPosition({-60, 40, 0});
  }
  void TearDown() override { engine_.reset(); }

  void frames(int n) { test_support::runFrames(*engine_, n, kDt); }
  void running() {
    game_->_GameState._GameActive = true;
    game_->_GameState._IsDie = false;
    game_->_GameState._GamePause = false;
    // The opening flight is over: the game controller leaves the camera be.
    game_->cameraMainActive = true;
  }

  std::unique_ptr<engine::Engine> engine_;
  engine::Scene* scene_ = nullptr;
  GameController* game_ = nullptr;
  PlayerControler* player_ = nullptr;
  engine::Transform* body_ = nullptr;
  engine::Transform* camera_ = nullptr;
};
