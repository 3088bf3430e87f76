/*
 * Plays simulated ads through a running engine and checks both what the overlay shows and what a
 * listener hears. A test writes settings, starts the engine and a network, loads an ad, steps a
 * frame and shows it; further frames run the countdown, and one more after the close lets the
 * Recorder be read. The remaining tests ask the static Ads facade with and without a service,
 * search the captured log for pieces of the ids, and close the overlay by console commands.
 */
#include "engine/ads/ad_service.h"

#include <sstream>

#include <gtest/gtest.h>

#include "ads_fixture.h"
#include "engine/ads/ads_types.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/platform/console.h"

namespace ads_test {
namespace {

using Strings = std::vector<std::string>;
using Display = engine::AdService::Display;

class AdOverlayTest : public AdsTest {
protected:
  // A window, networks without delay and a countdown of 1 s.
  void SetUp() override {
    AdsTest::SetUp();
    // The text is spliced raw into the JSON, hence its leading comma. It has to be written before
    // startEngine, since the settings are read at start.
    writeStandardSettings(0, ", \"countdown\": 1, \"reward\": 3");
    startEngine(Display::Window);
  }
};

TEST_F(AdOverlayTest, AnInterstitialCountsDownBeforeItCanBeClosed) {
  engine::AdNetwork& a = startedNetwork("A");
  a.loadInterstitial();
  // With a load delay of 0, one frame is enough for the ad to be ready.
  frames(1);
  Recorder r;
  ASSERT_TRUE(a.showInterstitial("Default", &r));
  // The reference stays bound to the live overlay, so the checks further down see its state after
  // each step.
  const engine::AdOverlay& o = engine::Ads::overlay();
  EXPECT_TRUE(o.up);
  EXPECT_EQ(o.network, "A");
  EXPECT_EQ(o.kind, engine::AdKind::Interstitial);
  EXPECT_EQ(o.placement, "Default");
  EXPECT_TRUE(o.testMode);
  EXPECT_DOUBLE_EQ(o.secondsLeft, 1.0);
  EXPECT_FALSE(o.closable);

  engine::Time::setTimeScale(0);  // the countdown runs in unscaled time
  // 30 frames of 1/60 s take 0.5 s off the 1 s countdown, though scaled time stands still.
  frames(30);
  EXPECT_NEAR(o.secondsLeft, 0.5, 1e-9);
  EXPECT_FALSE(engine::Ads::closeOverlay());
  EXPECT_TRUE(o.up);
  frames(30);
  EXPECT_TRUE(o.up) << "it waits for the player";
  EXPECT_TRUE(o.closable);
  // Compared exactly: 60 steps of 1/60 s need not add up to 1, so the countdown has to stop at 0
  // itself.
  EXPECT_EQ(o.secondsLeft, 0.0);
  EXPECT_TRUE(engine::Ads::closeOverlay());
  EXPECT_FALSE(o.up);
  frames(1);
  EXPECT_EQ(r.heard, (Strings{"A interstitial Default opened", "A interstitial Default closed"}));
}

TEST_F(AdOverlayTest, ARewardedVideoIsEarnedAtTheEndOfItsCountdownOrSkippedBeforeIt) {
  struct Case {
    int framesWatched;
    Strings heard;
  };
  // 60 frames use up the countdown of 1 s and earn the reward of 3; 59 leave about 0.017 s, which
  // already counts as skipped.
  const Case cases[] = {
      {60, {"B rewarded Default opened", "B rewarded Default completed 3", "B rewarded Default closed"}},
      {59, {"B rewarded Default opened", "B rewarded Default skipped", "B rewarded Default closed"}},
      {0, {"B rewarded Default opened", "B rewarded Default skipped", "B rewarded Default closed"}},
  };
  engine::AdNetwork& b = startedNetwork("B");
  for (const Case& c : cases) {
    b.loadRewarded();
    frames(1);
    Recorder r;
    ASSERT_TRUE(b.showRewarded("Default", &r));
    EXPECT_TRUE(engine::Ads::overlay().closable) << "a video can be left at any time";
    frames(c.framesWatched);
    // Still up after the full 60 frames too: the end of the countdown earns the reward but doesn't
    // close the video.
    EXPECT_TRUE(engine::Ads::overlay().up);
    EXPECT_TRUE(engine::Ads::closeOverlay());
    frames(1);
    EXPECT_EQ(r.heard, c.heard) << c.framesWatched << " frames watched";
  }
}

// Constructing a service makes it the current one, and its destruction at the end of the inner
// block clears that again. Without one the facade answers null or false, and an unknown name gives
// null even with one.
TEST(AdServiceFacade, WithoutAServiceThereIsNoNetworkAndNoOverlay) {
  EXPECT_EQ(engine::Ads::current(), nullptr);
  EXPECT_EQ(engine::Ads::network("A"), nullptr);
  EXPECT_FALSE(engine::Ads::overlay().up);
  EXPECT_FALSE(engine::Ads::closeOverlay());
  {
    engine::AdService service;
    EXPECT_EQ(engine::Ads::current(), &service);
    EXPECT_EQ(engine::Ads::network("B"), service.network("B"));
    EXPECT_EQ(engine::Ads::network("D"), nullptr);
  }
  EXPECT_EQ(engine::Ads::current(), nullptr);
}

class AdSecretsTest : public AdsTest {};

// Every id of the settings, and every piece of one longer than a few
// characters: a log line that printed half a key would still give it away.
Strings secretPieces() {
  Strings ids;
  std::string json = kIdsJson;
  for (size_t at = json.find(": \""); at != std::string::npos; at = json.find(": \"", at + 1)) {
    // The match starts at the colon, so the value begins 3 characters on and runs to the next
    // quote. A network's own object has a brace after the colon and isn't matched.
    const size_t start = at + 3, end = json.find('"', start);
    ids.push_back(json.substr(start, end - start));
  }
  // A window of 7 characters slides over each id: one of 7 gives a single piece, one of 24 gives
  // 18. Adding 7 to i, not subtracting it from the size, keeps a shorter id from wrapping round.
  Strings pieces;
  for (const std::string& id : ids)
    for (size_t i = 0; i + 7 <= id.size(); ++i) pieces.push_back(id.substr(i, 7));
  return pieces;
}

TEST_F(AdSecretsTest, NoIdReachesTheLogThroughAFullCycle) {
  writeStandardSettings(0.1);
  startEngine();
  engine_->log().setEcho(nullptr);
  // Start-up as the game does it, with one network asked for an id it lacks.
  startedNetwork("A");
  startedNetwork("B");
  EXPECT_FALSE(network("C").initialise({"windowsGameId"}));
  // The failed attempt doesn't bar a second one with an id the network has.
  startedNetwork("C");
  network("A").requestBanner();
  network("A").showBanner();
  for (const char* name : {"A", "B", "C"}) {
    network(name).loadInterstitial();
    network(name).loadRewarded("Rewarded_Android");
  }
  // 10 frames are about 0.17 s, past the load delay of 0.1 s.
  frames(10);
  for (const char* name : {"A", "B", "C"}) {
    EXPECT_TRUE(network(name).showInterstitial()) << name;
    frames(2);
    EXPECT_TRUE(network(name).showRewarded("Rewarded_Android")) << name;
    frames(2);
  }
  // Nothing to fill the request with, so the load fails and leaves the NO_FILL looked for below.
  network("B").simulation().fillRate = 0;
  network("B").loadRewarded();
  network("C").simulation().forceFailure = true;
  network("C").loadRewarded();
  frames(10);
  network("A").showRewarded("Nothing");
  frames(1);

  const std::vector<std::string>& lines = engine_->log().lines();
  // On an empty log the search below would pass without comparing anything.
  ASSERT_GT(lines.size(), 20u) << "the cycle was logged";
  EXPECT_TRUE(engine_->log().contains("Ads: B rewarded video \"Rewarded_Android\" completed"));
  EXPECT_TRUE(engine_->log().contains("NO_FILL"));
  for (const std::string& piece : secretPieces())
    for (const std::string& line : lines) EXPECT_EQ(line.find(piece), std::string::npos) << line;
}

TEST_F(AdsTest, TheConsoleSeesAndClosesTheOverlay) {
  static const bool registered = [] {
    engine::registerAdsTypes(engine::TypeRegistry::global());
    return true;
  }();
  (void)registered;
  // A countdown of 0 lets the console close the interstitial without waiting.
  writeStandardSettings(0, ", \"countdown\": 0");
  startEngine(Display::Window);
  engine::AdNetwork& c = startedNetwork("C");
  c.loadInterstitial();
  frames(1);
  ASSERT_TRUE(c.showInterstitial());
  std::ostringstream out, err;
  engine::Console console(*engine_, out, err, 1.0 / 60);
  EXPECT_EQ(console.execute("call Ads.isOverlayUp"), engine::Console::Result::Ok) << err.str();
  EXPECT_EQ(console.execute("call Ads.closeOverlay"), engine::Console::Result::Ok) << err.str();
  EXPECT_EQ(console.execute("call Ads.isOverlayUp"), engine::Console::Result::Ok) << err.str();
  EXPECT_EQ(out.str(), "Ads.isOverlayUp = True\nAds.closeOverlay = True\nAds.isOverlayUp = False\n");
}

}  // namespace
}  // namespace ads_test
