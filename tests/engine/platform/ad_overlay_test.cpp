// In a window a shown advertisement is a full-screen overlay of interface
// widgets over the game, with its countdown and a close control.
#include "engine/platform/ad_overlay_presenter.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/ads/ad_service.h"
#include "engine/ads/ads.h"
#include "engine/core/scene.h"
#include "engine/input/input_system.h"
#include "engine/platform/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_system.h"

namespace {

namespace fs = std::filesystem;

// Runs an engine whose one advertising network, A, loads without delay and counts down 2 seconds.
// The engine owns the services; the raw pointers are good only until TearDown resets it.
class AdOverlayPresenterTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The process id and the test's name keep tests that run side by side out of each other's
    // folder.
    dir_ = fs::temp_directory_path() / ("ad-overlay-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "settings");
    // The temporary stream closes at the end of this statement, so the settings are complete on
    // disk before the engine is built.
    std::ofstream(dir_ / "settings" / "ads.json")
        << R"({"testMode": true, "networks": {"A": {"ids": {"appId": "app-a-1"}, "loadDelay": 0, "countdown": 2}}})";
    engine::EngineOptions options;
    options.contentDir = dir_;
    options.memoryStore = true;
    engine_ = std::make_unique<engine::Engine>(options);
    engine_->addService(std::make_unique<engine::InputSystem>());
    ads_ = &engine_->addService(std::make_unique<engine::AdService>(engine::AdService::Display::Window));
    ui_ = &engine_->addService(std::make_unique<engine::UiSystem>());
    presenter_ = &engine_->addService(std::make_unique<engine::AdOverlayPresenter>());
    engine_->start();
    engine_->newScene("Game");
    ASSERT_TRUE(ads_->network("A")->initialise());
  }
  void TearDown() override {
    // The engine goes first, because the folder removed next is its content folder.
    engine_.reset();
    fs::remove_all(dir_);
  }
  void frames(int n) {
    // Time moves only by these calls, at sixty frames to the second.
    for (int i = 0; i < n; ++i) engine_->frame(1.0 / 60);
  }
  engine::SceneObject* part(const char* path) const {
    // Paths are relative to the overlay's root, so this finds parts only while an overlay is up.
    return engine_->scene()->findPath(std::string(engine::AdOverlayPresenter::kRootName) + "/" + path);
  }

  fs::path dir_;
  std::unique_ptr<engine::Engine> engine_;
  engine::AdService* ads_ = nullptr;
  engine::UiSystem* ui_ = nullptr;
  engine::AdOverlayPresenter* presenter_ = nullptr;
};

TEST_F(AdOverlayPresenterTest, AnInterstitialShowsItsCountdownThenClosesFromItsButton) {
  engine::AdNetwork& a = *ads_->network("A");
  a.loadInterstitial();
  frames(1);
  // A loaded advertisement puts nothing on the screen until it is shown.
  EXPECT_EQ(presenter_->root(), nullptr);
  ASSERT_TRUE(a.showInterstitial());
  // The overlay's widgets are looked for a frame after the advertisement is shown, once the
  // presenter has had its turn.
  frames(1);
  ASSERT_NE(presenter_->root(), nullptr);
  EXPECT_EQ(part("Shade/Title")->getComponent<engine::Label>()->text, "Advertisement · network A · test");
  EXPECT_EQ(part("Shade/Countdown")->getComponent<engine::Label>()->text, "2 s");
  engine::SceneObject* close = part("Shade/Close");
  ASSERT_NE(close, nullptr);
  std::string why;
  EXPECT_FALSE(ui_->click(close, &why)) << "an interstitial closes only after its countdown";

  // 120 frames of 1/60 s are the 2 seconds of the countdown in the settings.
  frames(120);
  EXPECT_TRUE(engine::Ads::isOverlayUp()) << "it waits for the player";
  EXPECT_TRUE(ui_->click(close, &why)) << why;
  // The click ends the advertisement at once, with no frame between; the widgets are checked after
  // one more.
  EXPECT_FALSE(engine::Ads::isOverlayUp());
  frames(1);
  EXPECT_EQ(presenter_->root(), nullptr);
  EXPECT_EQ(engine_->scene()->findPath(engine::AdOverlayPresenter::kRootName), nullptr);
}

TEST_F(AdOverlayPresenterTest, AVideoCanBeClosedAtOnce) {
  engine::AdNetwork& a = *ads_->network("A");
  a.loadRewarded();
  frames(1);
  ASSERT_TRUE(a.showRewarded());
  frames(1);
  EXPECT_EQ(part("Shade/Title")->getComponent<engine::Label>()->text, "Video · network A · test");
  std::string why;
  // No countdown has to run out here: the click is accepted one frame after the video is shown, on
  // the same network whose interstitial makes the player wait.
  EXPECT_TRUE(ui_->click(part("Shade/Close"), &why)) << why;
  frames(1);
  EXPECT_EQ(presenter_->root(), nullptr);
}

}  // namespace
