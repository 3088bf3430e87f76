/*
 * Checks how ads.json becomes settings for the three networks: defaults, values read, and faults
 * with their place. Most tests call AdSettings::load directly on the fixture's folder, with no
 * engine involved; the last one starts an engine to show that the same fault comes out of start().
 */
#include "engine/ads/ad_settings.h"

#include <gtest/gtest.h>

#include "ads_fixture.h"
#include "engine/content/content_error.h"

namespace ads_test {
namespace {

using engine::AdSettings;

class AdSettingsTest : public AdsTest {};

TEST_F(AdSettingsTest, WithoutAFileEveryNetworkHasItsDefaultsAndNoIds) {
  // SetUp made this folder, so it's taken away again: a missing folder has to do as well as a
  // missing file.
  fs::remove_all(dir_ / "settings");
  const AdSettings s = AdSettings::load(dir_);
  ASSERT_EQ(s.networks.size(), 3u);
  for (const char* name : {"A", "B", "C"}) {
    const AdSettings::Network& n = s.networks.at(name);
    EXPECT_TRUE(n.ids.empty()) << name;
    EXPECT_TRUE(n.testMode) << name;
    EXPECT_EQ(n.simulation.fillRate, 1.0) << name;
    EXPECT_FALSE(n.simulation.forceFailure) << name;
  }
  // Each network draws its fill from a generator of its own.
  EXPECT_NE(s.networks.at("A").simulation.seed, s.networks.at("B").simulation.seed);
}

TEST_F(AdSettingsTest, ReadsEverySettingAndTheNetworksOwnTestFlag) {
  writeSettings(R"({"testMode": false, "networks": {
    "B": {"ids": {"appId": "x", "signature": "y"}, "testMode": true, "fill": 0.25, "loadDelay": 2,
          "fail": true, "skip": true, "reward": 7, "countdown": 3, "seed": 99}}})");
  const AdSettings s = AdSettings::load(dir_);
  const AdSettings::Network& b = s.networks.at("B");
  EXPECT_EQ(b.ids.at("appId"), "x");
  EXPECT_EQ(b.ids.at("signature"), "y");
  EXPECT_TRUE(b.testMode);
  // A isn't named in the file, yet it has an entry, and that entry takes false from the top level
  // in place of the default true.
  EXPECT_FALSE(s.networks.at("A").testMode);  // the file's own flag
  EXPECT_EQ(b.simulation.fillRate, 0.25);
  EXPECT_EQ(b.simulation.loadDelay, 2.0);
  EXPECT_TRUE(b.simulation.forceFailure);
  EXPECT_TRUE(b.simulation.skipRewarded);
  EXPECT_EQ(b.simulation.reward, 7);
  EXPECT_EQ(b.simulation.countdown, 3.0);
  EXPECT_EQ(b.simulation.seed, 99u);
}

TEST_F(AdSettingsTest, AFaultNamesThePlaceAndNeverAnId) {
  struct Case {
    const char* json;
    const char* place;
  };
  // The place is the path of keys to the fault, empty for the document itself. Text that doesn't
  // parse gives a line and column instead: in the last case the brace after the trailing comma is
  // the 33rd character. Misspelt keys are faults, and case counts, so testmode isn't testMode.
  const Case cases[] = {
      {R"([1, 2])", ""},
      {R"({"networks": {"D": {}}})", "/networks/D"},
      {R"({"networks": {"A": {"fill": 1.5}}})", "/networks/A/fill"},
      {R"({"networks": {"A": {"fill": "all"}}})", "/networks/A/fill"},
      {R"({"networks": {"A": {"loadDelay": -1}}})", "/networks/A/loadDelay"},
      {R"({"networks": {"A": {"fil": 0.5}}})", "/networks/A/fil"},
      {R"({"networks": {"A": {"fail": 1}}})", "/networks/A/fail"},
      {R"({"networks": {"A": {"reward": 2.5}}})", "/networks/A/reward"},
      {R"({"networks": {"B": {"ids": {"appId": "5f1c2a9b", "signature": 40}}}})", "/networks/B/ids/signature"},
      {R"({"networks": {"B": {"ids": ["5f1c2a9b"]}}})", "/networks/B/ids"},
      {R"({"testmode": true})", "/testmode"},
      {R"({"networks": {"A": {"fill": 0.5,}}})", "line 1, column 33"},
  };
  for (const Case& c : cases) {
    writeSettings(c.json);
    try {
      AdSettings::load(dir_);
      // Reached when load didn't throw; without it a bad file that was accepted would pass.
      ADD_FAILURE() << "accepted " << c.json;
    } catch (const engine::ContentError& e) {
      EXPECT_EQ(e.place(), c.place) << c.json << "\n" << e.what();
      EXPECT_NE(e.file().find("ads.json"), std::string::npos) << e.what();
      // Two cases put this id at or beside the fault, so the message can't simply quote what it
      // found there.
      EXPECT_EQ(std::string(e.what()).find("5f1c2a9b"), std::string::npos) << e.what();
    }
  }
}

TEST_F(AdSettingsTest, ABadFileStopsTheEngineAtStart) {
  writeSettings(R"({"networks": {"A": {"fill": -0.1}}})");
  // Built by hand instead of through startEngine, so that start() alone stands under the
  // expectation.
  engine::Engine e(options());
  e.addService(std::make_unique<engine::AdService>());
  EXPECT_THROW(e.start(), engine::ContentError);
}

}  // namespace
}  // namespace ads_test
