#pragma once
// A small game scene for the run's controller: every controller it talks to
// is there as an object (whatever their bodies do), the character's root is
// an object the test moves by hand, and the engine runs whole physics steps
// of 0.02 s. The character's own component is switched off so that only the
// test moves its root.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/camera_path/camera_path.h"
#include "engine/core/game_time.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/screen.h"
#include "engine/platform/engine.h"
#include "engine/platform/standard_services.h"
#include "engine/ui/label.h"
#include "game/GameTypes.h"
#include "game/camera/CameraController1.h"
#include "game/camera/CameraShake.h"
#include "game/core/GameController.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/EnemyLeftController.h"
#include "game/player/PlayerControler.h"
#include "game/progress/Data.h"
#include "game/ui/PanelMainController.h"
#include "game/ui/PanelSaveMeController.h"
#include "game/ui/UIManager.h"
#include "support/test_engine.h"

namespace game_test {

namespace fs = std::filesystem;

class GameSceneTest : public ::testing::Test {
protected:
  static constexpr float kOpeningFlightSeconds = 0.5f;

  void SetUp() override {
    registerGameTypes();
    Data::RestoreDefaults();
    engine::Screen::setSleepTimeout(0);
    dir_ = fs::temp_directory_path() / ("game-controller-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "settings");
    fs::create_directories(dir_ / "scenes");
    std::ofstream(dir_ / "settings" / "links.json")
        << R"({"MoreApp": "https://games.example/more", "PrivacyLink": "https://games.example/privacy"})";
    engine_ = test_support::startTestEngine({.content = dir_, .seed = 7});
    buildScene();
    engine_->frame(0);  // every component starts
  }

  void TearDown() override {
    engine_.reset();
    fs::remove_all(dir_);
    Data::RestoreDefaults();
  }

  void buildScene() {
    engine::Scene& s = engine_->newScene("Game");
    engine::SceneObject* playerObj = s.createObject("Player");
    player_ = playerObj->addComponent<PlayerControler>();
    player_->setEnabled(false);  // its root moves only by the test's hand
    engine::SceneObject* ui = s.createObject("UI");
    ui->addComponent<UIManager>();
    hud_ = ui->addComponent<PanelMainController>();
    saveMe_ = ui->addComponent<PanelSaveMeController>();
    engine::SceneObject* camera = s.createObject("Main Camera");
    camera->setTag("MainCamera");
    camera_ = camera->addComponent<CameraController1>();
    camera->addComponent<CameraShake>();
    s.createObject("Enemy")->addComponent<EnemyController>();
    s.createObject("Flyer")->addComponent<EnemyLeftController>();
    path0_ = s.createObject("CameraPathStart0");
    path1_ = s.createObject("CameraPathStart1");
    flight_ = path1_->addComponent<engine::CameraPath>();
    flight_->points = {{-40, 30, 0}, {-20, 20, 0}, {0, 15, 0}};
    flight_->duration = kOpeningFlightSeconds;
    exitPanel_ = s.createObject("ExitPannel");
    adPanel_ = s.createObject("adPanel");
    coinLabel_ = s.createObject("CoinLabel")->addComponent<engine::Label>();
    engine::SceneObject* controller = s.createObject("GameController");
    game_ = controller->addComponent<GameController>();
    game_->ExitPannel = exitPanel_;
    game_->adPanel = adPanel_;
    game_->_lbCoin = coinLabel_;
    game_->_CameraPathStart = {path0_, path1_};
  }

  // Runs frames of one physics step each until `n` more steps have run.
  void steps(int n) {
    const int64_t until = engine_->time().fixedStepCount() + n;
    while (engine_->time().fixedStepCount() < until) engine_->frame(engine::GameTime::kFixedStep);
  }
  void seconds(double s) {
    const int frames = static_cast<int>(s / engine::GameTime::kFixedStep + 0.5);
    for (int i = 0; i < frames; ++i) engine_->frame(engine::GameTime::kFixedStep);
  }

  void putRootAt(float x) { player_->transform().setPosition({x, 4, 0}); }

  // A run under way with the root at x.
  void startRun(float x = 0) {
    game_->StartGame();
    putRootAt(x);
    steps(1);
  }

  bool logged(const std::string& line) const { return engine_->log().contains(line); }

  fs::path dir_;
  std::unique_ptr<engine::Engine> engine_;
  PlayerControler* player_ = nullptr;
  PanelMainController* hud_ = nullptr;
  PanelSaveMeController* saveMe_ = nullptr;
  CameraController1* camera_ = nullptr;
  engine::SceneObject* path0_ = nullptr;
  engine::SceneObject* path1_ = nullptr;
  engine::CameraPath* flight_ = nullptr;
  engine::SceneObject* exitPanel_ = nullptr;
  engine::SceneObject* adPanel_ = nullptr;
  engine::Label* coinLabel_ = nullptr;
  GameController* game_ = nullptr;
};

}  // namespace game_test
