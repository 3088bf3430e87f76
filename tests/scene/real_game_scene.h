#pragma once
// The game scene itself, loaded from the game's own content with the
// standard services, as the runner plays it: for the checks that a fixture
// of its own would miss (a panel hidden when its controllers start, a button
// bound in the canvas, an advertisement that stays up as in a window).
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/ads/ads.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/input/screen.h"
#include "engine/platform/engine.h"
#include "engine/platform/standard_services.h"
#include "engine/ui/ui_system.h"
#include "game/GameTypes.h"
#include "game/progress/Data.h"
#include "support/test_engine.h"

namespace scene_test {

class RealGameScene : public ::testing::Test {
protected:
  static constexpr double kFrame = 1.0 / 60.0;

  // Loads "Scene1"; with `adOverlays` an advertisement stays up until its
  // close control is pressed, as in a window.
  void load(bool adOverlays = false) {
    registerGameTypes();
    Data::RestoreDefaults();
    engine::Screen::setSleepTimeout(0);
    engine_ = test_support::startTestEngine({.content = RUNNER_CONTENT_DIR,
                                             .seed = 3,
                                             .services = {.adOverlays = adOverlays},
                                             .log = test_support::TestEngineSetup::Log::Off},
                                            [this](engine::Engine& e) { addServices(e); });
    engine_->loadScene("Scene1");
    frames(1);
  }
  // A test that adds a service of its own (the autopilot) does it here.
  virtual void addServices(engine::Engine&) {}

  void TearDown() override {
    engine_.reset();
    Data::RestoreDefaults();
  }

  void frames(int n) { test_support::runFrames(*engine_, n, kFrame); }
  void seconds(double s) { frames(static_cast<int>(s / kFrame + 0.5)); }

  engine::SceneObject* object(const std::string& path) { return engine_->scene()->findPath(path); }
  bool shown(const std::string& path) {
    engine::SceneObject* o = object(path);
    return o && o->activeInHierarchy();
  }
  // A press on an interface button, as a finger would.
  void click(const std::string& path) {
    std::string why;
    ASSERT_TRUE(engine_->service<engine::UiSystem>()->click(object(path), &why)) << path << ": " << why;
  }
  bool adUp() const { return engine::Ads::isOverlayUp(); }

  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace scene_test
