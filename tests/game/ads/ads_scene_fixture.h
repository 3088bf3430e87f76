#pragma once
// An engine with the three simulated networks answering at once (no load
// delay), their settings holding ids of the real shapes, and a scene with the
// advertising glue: AdsInitializer and AdmobAds on one object, the rewarded
// video button on another.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/ads/ad_network.h"
#include "engine/ads/ads.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/engine.h"
#include "engine/platform/standard_services.h"
#include "engine/ui/button.h"
#include "game/GameTypes.h"
#include "game/ads/AdmobAds.h"
#include "game/ads/AdsInitializer.h"
#include "game/ads/RewardedAdsButton.h"
#include "game/progress/Data.h"
#include "support/test_engine.h"

namespace ads_test {

namespace fs = std::filesystem;

// Every id of the settings: none of them may ever reach the log.
inline const char* const kSecrets[] = {"app-a-7731",
                                       "unit-a-7731/1001",
                                       "unit-a-7731/1002",
                                       "unit-a-7731/1003",
                                       "5e2d9c1b7a4f3e6d8c0b2a91",
                                       "0f9e8d7c6b5a49382716f5e4d3c2b1a098765432",
                                       "4410271",
                                       "4410272"};

class AdsSceneTest : public ::testing::Test {
protected:
  void SetUp() override {
    registerGameTypes();
    Data::RestoreDefaults();
    dir_ = fs::temp_directory_path() / ("ads-glue-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "settings");
    std::ofstream(dir_ / "settings" / "ads.json") << R"({"testMode": true, "networks": {
      "A": {"ids": {"appId": "app-a-7731", "bannerUnit": "unit-a-7731/1001", "interstitialUnit": "unit-a-7731/1002",
                    "rewardedUnit": "unit-a-7731/1003"}, "loadDelay": 0},
      "B": {"ids": {"appId": "5e2d9c1b7a4f3e6d8c0b2a91", "signature": "0f9e8d7c6b5a49382716f5e4d3c2b1a098765432"},
            "loadDelay": 0},
      "C": {"ids": {"iosGameId": "4410271", "androidGameId": "4410272"}, "loadDelay": 0}}})";
    engine_ = test_support::startTestEngine({.content = dir_});
    engine_->newScene("Game");
  }

  void TearDown() override {
    engine_.reset();
    fs::remove_all(dir_);
    Data::RestoreDefaults();
  }

  // The glue; `withC` false leaves network C unstarted (no initializer).
  void buildGlue(bool withC = true) {
    engine::SceneObject* ads = engine_->scene()->createObject("Ads");
    if (withC) ads->addComponent<AdsInitializer>();
    admob_ = ads->addComponent<AdmobAds>();
    engine::SceneObject* video = engine_->scene()->createObject("VideoButton");
    button_ = video->addComponent<engine::Button>();
    rewarded_ = video->addComponent<RewardedAdsButton>();
  }

  void frames(int n) { test_support::runFrames(*engine_, n, 1.0 / 60); }

  static engine::AdNetwork& network(const char* name) { return *engine::Ads::network(name); }
  static const engine::AdOverlay& overlay() { return engine::Ads::overlay(); }
  bool logged(const std::string& line) const { return engine_->log().contains(line); }

  fs::path dir_;
  std::unique_ptr<engine::Engine> engine_;
  AdmobAds* admob_ = nullptr;
  engine::Button* button_ = nullptr;
  RewardedAdsButton* rewarded_ = nullptr;
};

}  // namespace ads_test
