/*
 * Gives a test its own content folder, an engine over it and a record of ad events as text. The
 * order of calls matters: SetUp makes the folder, writeSettings or writeStandardSettings fills it,
 * startEngine reads it and sets engine_ and service_, and the networks and frames can be used
 * after that. A Recorder turns what it hears into lines through eventLine, so tests compare plain
 * lists of strings.
 */
#pragma once
// An engine with the advertising service, over a content folder of its own
// whose settings/ads.json the test writes, and a listener that writes down
// what it hears as short lines ("A interstitial Default loaded").
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ads/ad_listener.h"
#include "engine/ads/ad_service.h"
#include "engine/ads/ads.h"
#include "engine/platform/engine.h"

namespace ads_test {

namespace fs = std::filesystem;

// Joins network, kind, placement and event, then an error code if there is one and the reward of a
// completed video, as in "B rewarded Default completed 3". The tables are indexed by the enum
// values, so their order has to match AdKind and AdEvent::Type; a value added at the end of either
// needs a word here, or the lookup runs past the table.
inline std::string eventLine(const engine::AdEvent& e) {
  static const char* kWhat[] = {"loaded", "failedToLoad", "failedToShow", "opened", "completed", "skipped", "closed"};
  static const char* kKind[] = {"banner", "interstitial", "rewarded"};
  std::string line =
      e.network + " " + kKind[static_cast<int>(e.kind)] + " " + e.placement + " " + kWhat[static_cast<int>(e.type)];
  if (!e.error.code.empty()) line += " " + e.error.code;
  if (e.type == engine::AdEvent::Type::Completed) line += " " + std::to_string(e.reward);
  return line;
}

// Puts the different callbacks into one list, so that a test checks their order too. Tests pass
// its address to a show call, so it has to live until the last event has arrived.
class Recorder : public engine::AdListener {
public:
  std::vector<std::string> heard;
  void onAdLoaded(const engine::AdEvent& e) override { heard.push_back(eventLine(e)); }
  void onAdFailedToLoad(const engine::AdEvent& e) override { heard.push_back(eventLine(e)); }
  void onAdFailedToShow(const engine::AdEvent& e) override { heard.push_back(eventLine(e)); }
  void onAdOpened(const engine::AdEvent& e) override { heard.push_back(eventLine(e)); }
  void onAdCompleted(const engine::AdEvent& e) override { heard.push_back(eventLine(e)); }
  void onAdSkipped(const engine::AdEvent& e) override { heard.push_back(eventLine(e)); }
  void onAdClosed(const engine::AdEvent& e) override { heard.push_back(eventLine(e)); }
};

// Ids of the shapes the networks use; the secret test looks for each.
inline const char* kIdsJson = R"({
  "A": {"appId": "app-a-5521907734~6618", "bannerUnit": "unit-a-5521907734/2071", "interstitialUnit": "unit-a-5521907734/8830",
        "rewardedUnit": "unit-a-5521907734/4467"},
  "B": {"appId": "5f1c2a9be04d7c3a1b2e9f80", "signature": "9d41c07be5a2f3b8c6d1e0a47f5b2c3d9e8a1f60"},
  "C": {"iosGameId": "4107523", "androidGameId": "4107522"}
})";

class AdsTest : public ::testing::Test {
public:
  void SetUp() override {
    // The process id and the test's name keep test runs that go on side by side out of each
    // other's folders.
    dir_ = fs::temp_directory_path() / ("ads-test-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // An earlier run that crashed may have left a folder of the same name.
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "settings");
  }
  void TearDown() override {
    // The engine goes first, so it isn't running over a folder that is being removed.
    engine_.reset();
    fs::remove_all(dir_);
  }

  // Settings with every network's ids and no delay unless the test says so;
  // `extra` is spliced into every network's object (",\"fill\": 0").
  void writeSettings(const std::string& networksJson) { std::ofstream(dir_ / "settings" / "ads.json") << networksJson; }
  // The extra text lands right behind the delay, so it has to start with a comma: with a countdown
  // of 1 the object ends in "loadDelay": 0.000000, "countdown": 1}.
  void writeStandardSettings(double loadDelay = 0, const std::string& extra = "") {
    const std::string ids = kIdsJson;
    // Cuts one network's object out of kIdsJson, braces included. Taking the first closing brace
    // works because these objects hold plain strings; a nested object would be cut short.
    auto idsOf = [&](const std::string& name) {
      const size_t at = ids.find("\"" + name + "\": {");
      const size_t open = ids.find('{', at);
      const size_t close = ids.find('}', open);
      return ids.substr(open, close - open + 1);
    };
    std::string json = "{\"testMode\": true, \"networks\": {";
    const char* names[] = {"A", "B", "C"};
    for (int i = 0; i < 3; ++i) {
      // The comma goes before each entry but the first, because the settings reject a trailing
      // one.
      json += std::string(i ? "," : "") + "\"" + names[i] + "\": {\"ids\": " + idsOf(names[i]) +
              ", \"loadDelay\": " + std::to_string(loadDelay) + extra + "}";
    }
    writeSettings(json + "}}");
  }

  engine::EngineOptions options() const {
    engine::EngineOptions o;
    o.contentDir = dir_;
    o.memoryStore = true;
    return o;
  }

  // The engine owns the service, and service_ is a plain pointer into it, valid as long as engine_
  // lives. The service is added before start(), which reads the settings, so a bad file throws
  // from here.
  void startEngine(engine::AdService::Display display = engine::AdService::Display::Headless) {
    engine_ = std::make_unique<engine::Engine>(options());
    service_ = &engine_->addService(std::make_unique<engine::AdService>(display));
    engine_->start();
    engine_->newScene();
    engine_->log().setCapture(true);
  }

  // The name has to be A, B or C: the service gives null for others, and this dereferences it.
  engine::AdNetwork& network(const char* name) { return *service_->network(name); }
  engine::AdNetwork& startedNetwork(const char* name) {
    engine::AdNetwork& n = network(name);
    // B is asked for two named ids and C for its Android one, while A starts without naming any.
    const bool ok = std::string(name) == "B"   ? n.initialise({"appId", "signature"})
                    : std::string(name) == "C" ? n.initialise({"androidGameId"})
                                               : n.initialise();
    EXPECT_TRUE(ok) << name;
    return n;
  }
  void frames(int n, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i) engine_->frame(dt);
  }

  fs::path dir_;
  std::unique_ptr<engine::Engine> engine_;
  engine::AdService* service_ = nullptr;
};

}  // namespace ads_test
