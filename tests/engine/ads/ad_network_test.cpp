/*
 * Drives simulated ad networks frame by frame and compares the events that listeners record with
 * exact lists. Each test writes its settings before it starts the engine, then starts the networks
 * it needs, makes calls and steps frames. A show call answers at once through its return value,
 * but its events wait for a later frame, so a recorder is checked after frames() has run. The
 * networks share one overlay, while listeners, random draws and loaded placements belong to a
 * single network. Tests that loop over cases drop the engine after each one, so that the next case
 * starts from its own settings.
 */
#include "engine/ads/ad_network.h"

#include <gtest/gtest.h>

#include "ads_fixture.h"
#include "engine/core/game_time.h"
#include "engine/core/log.h"

namespace ads_test {
namespace {

using Strings = std::vector<std::string>;

class AdNetworkTest : public AdsTest {};

// The settings give A no entry, B an empty signature and C only its Android id. Each case names
// the keys it demands, and a missing or empty one must both refuse the start and be named in the
// log. B and C are refused first and then started with a key they do have, so a refusal does not
// block a later start.
TEST_F(AdNetworkTest, StartsOnlyWithEveryIdItIsAskedFor) {
  writeSettings(R"({"networks": {"B": {"ids": {"appId": "5f1c2a9be04d7c3a1b2e9f80", "signature": ""}},
                                  "C": {"ids": {"androidGameId": "4107522"}}}})");
  startEngine();
  struct Case {
    const char* network;
    // The array behind this list lives as long as the braced cases array. A Case copied elsewhere
    // would not keep it alive, which is why the loop takes references.
    std::initializer_list<std::string_view> keys;
    bool starts;
    const char* logged;
  };
  const Case cases[] = {
      {"A", {"appId"}, false, "no \"appId\""},
      {"B", {"appId", "signature"}, false, "no \"signature\""},  // empty counts as missing
      {"B", {"appId"}, true, "B started in test mode"},
      {"C", {"iosGameId"}, false, "no \"iosGameId\""},
      {"C", {"androidGameId"}, true, "C started in test mode"},
  };
  // The log keeps growing over the loop, so each case looks for text that no earlier case would
  // have written.
  for (const Case& c : cases) {
    engine::AdNetwork& n = network(c.network);
    EXPECT_EQ(n.initialise(c.keys), c.starts) << c.network << " " << c.logged;
    EXPECT_TRUE(engine_->log().contains(c.logged)) << c.logged;
  }
  EXPECT_FALSE(network("A").isInitialised());
  EXPECT_TRUE(network("C").isInitialised());
}

TEST_F(AdNetworkTest, ALoadAnswersAfterItsDelayInUnscaledTime) {
  writeStandardSettings(0.5);
  startEngine();
  engine::AdNetwork& a = startedNetwork("A");
  engine::Time::setTimeScale(0);  // a paused game still gets its advertisements
  Recorder r;
  a.loadInterstitial("Default", &r);
  // 29 frames of 1/60 s make about 0.483 s, just short of the 0.5 s delay. With the time scale at
  // 0, a delay counted in scaled time would never run out.
  frames(29);
  EXPECT_FALSE(a.isInterstitialLoaded());
  EXPECT_TRUE(r.heard.empty());
  frames(1);  // 30 frames of 1/60 s
  EXPECT_TRUE(a.isInterstitialLoaded());
  EXPECT_EQ(r.heard, Strings{"A interstitial Default loaded"});
}

TEST_F(AdNetworkTest, AnEventNeverArrivesInsideTheCallThatCausedIt) {
  writeStandardSettings(0);
  startEngine();
  engine::AdNetwork& a = network("A");
  Recorder r;
  a.loadInterstitial("Default", &r);  // not started: it fails, but not here
  // Even a failure known at the time of the call is held back until the next frame, so a caller
  // can finish its own work before its listener runs.
  EXPECT_TRUE(r.heard.empty());
  frames(1);
  EXPECT_EQ(r.heard, Strings{"A interstitial Default failedToLoad NOT_INITIALIZED"});
}

// With no delay the outcome is known after one frame. No fill and a network error both leave
// nothing ready and differ only in the reason the listener hears.
TEST_F(AdNetworkTest, WhatALoadBringsFollowsTheSimulation) {
  struct Case {
    const char* extra;
    const char* heard;
    bool loaded;
  };
  const Case cases[] = {
      {"", "B rewarded Default loaded", true},
      {", \"fill\": 0", "B rewarded Default failedToLoad NO_FILL", false},
      {", \"fail\": true", "B rewarded Default failedToLoad NETWORK_ERROR", false},
  };
  for (const Case& c : cases) {
    writeStandardSettings(0, c.extra);
    startEngine();
    engine::AdNetwork& b = startedNetwork("B");
    Recorder r;
    b.loadRewarded("Default", &r);
    frames(1);
    EXPECT_EQ(r.heard, Strings{c.heard}) << c.extra;
    EXPECT_EQ(b.isRewardedReady(), c.loaded) << c.extra;
    engine_.reset();
  }
}

// The fill draws of one network, seeded: which of 64 loads were filled.
std::string fillPattern(engine::AdNetwork& n, AdsTest& test) {
  // Each round takes two frames: one for the load to be answered, one for a shown advertisement to
  // close. Showing it uses it up. Otherwise it would stay loaded, and the next round would read
  // '1' whatever its own draw gave.
  std::string pattern;
  for (int i = 0; i < 64; ++i) {
    n.loadInterstitial();
    test.frames(1);
    pattern += n.isInterstitialLoaded() ? '1' : '0';
    if (n.isInterstitialLoaded()) n.showInterstitial();
    test.frames(1);
  }
  return pattern;
}

class AdFillTest : public AdsTest {
public:
  // Reseeds after the network has started and the fill rate is set, so the first of the 64 loads
  // takes the first draw of the seed. The network may have been used before, since each run of
  // fillPattern leaves nothing loaded or showing.
  std::string pattern(const char* name, uint64_t seed) {
    engine::AdNetwork& n = startedNetwork(name);
    n.simulation().fillRate = 0.5;
    n.reseed(seed);
    return fillPattern(n, *this);
  }
};

TEST_F(AdFillTest, ASeededNetworkFillsTheSameLoadsEveryRun) {
  writeStandardSettings(0);
  startEngine();
  const std::string first = pattern("C", 42);
  const std::string again = pattern("C", 42);
  const std::string other = pattern("C", 43);
  EXPECT_EQ(first, again);
  EXPECT_NE(first, other);
  // The bounds are strict, so 17 to 47 fills pass. They are wide because the seed fixes the count
  // but 0.5 is only a rate. A pattern of all '0' or all '1' would fail here, though it would
  // repeat just as well.
  const auto filled = std::count(first.begin(), first.end(), '1');
  EXPECT_GT(filled, 16) << first;  // about half of 64
  EXPECT_LT(filled, 48) << first;
}

TEST_F(AdFillTest, EachNetworkDrawsFromItsOwnGenerator) {
  writeStandardSettings(0);
  startEngine();
  engine::AdNetwork& a = startedNetwork("A");
  engine::AdNetwork& b = startedNetwork("B");
  a.simulation().fillRate = b.simulation().fillRate = 0.5;
  a.reseed(7);
  b.reseed(7);
  // A's draws, made alone, and then made while B draws too: B takes none of A's.
  const std::string alone = fillPattern(a, *this);
  // Puts A back at the start of its sequence, so both patterns begin with the same draw. If the
  // networks shared a generator, at one draw a load, A would get draws 1, 3, 5 here instead of 1,
  // 2, 3.
  a.reseed(7);
  std::string together;
  for (int i = 0; i < 64; ++i) {
    a.loadInterstitial();
    b.loadInterstitial();
    frames(1);
    together += a.isInterstitialLoaded() ? '1' : '0';
    // A and B are shown in turn with a frame between them, because only one advertisement can be
    // up. If B were refused, its interstitial would stay loaded into the next round. The extra
    // frame does not matter to the pattern, which depends on draws and not on time.
    if (a.isInterstitialLoaded()) a.showInterstitial();
    frames(1);
    if (b.isInterstitialLoaded()) b.showInterstitial();
    frames(1);
  }
  EXPECT_EQ(alone, together);
}

TEST_F(AdNetworkTest, AShownInterstitialClosesOnTheNextFrameHeadless) {
  writeStandardSettings(0);
  startEngine();
  engine::AdNetwork& a = startedNetwork("A");
  Recorder r;
  a.loadInterstitial("Default", &r);
  frames(1);
  ASSERT_TRUE(a.showInterstitial("Default", &r));
  EXPECT_FALSE(a.isInterstitialLoaded());  // used up: the next one has to be loaded
  EXPECT_TRUE(engine::Ads::overlay().up);
  frames(1);
  EXPECT_EQ(r.heard, (Strings{"A interstitial Default loaded", "A interstitial Default opened",
                              "A interstitial Default closed"}));
  EXPECT_FALSE(engine::Ads::overlay().up);
  // Cleared so that the second show is judged alone: it is refused at once, and the reason follows
  // a frame later.
  r.heard.clear();
  EXPECT_FALSE(a.showInterstitial("Default", &r));
  frames(1);
  EXPECT_EQ(r.heard, Strings{"A interstitial Default failedToShow NOT_READY"});
}

// The load is given no listener, so the recorder passed to the show hears nothing before "opened".
// The reward from the settings appears in the completed event. A skipped video has no completed
// event, but it is closed all the same, so closing alone does not mean a reward is due.
TEST_F(AdNetworkTest, ARewardedVideoCompletesWithItsRewardOrIsSkipped) {
  struct Case {
    const char* extra;
    Strings heard;
  };
  const Case cases[] = {
      {", \"reward\": 5",
       {"C rewarded Rewarded_Android opened", "C rewarded Rewarded_Android completed 5",
        "C rewarded Rewarded_Android closed"}},
      {", \"skip\": true",
       {"C rewarded Rewarded_Android opened", "C rewarded Rewarded_Android skipped",
        "C rewarded Rewarded_Android closed"}},
  };
  for (const Case& c : cases) {
    writeStandardSettings(0, c.extra);
    startEngine();
    engine::AdNetwork& n = startedNetwork("C");
    n.loadRewarded("Rewarded_Android");
    frames(1);
    Recorder r;
    ASSERT_TRUE(n.showRewarded("Rewarded_Android", &r)) << c.extra;
    frames(2);
    EXPECT_EQ(r.heard, c.heard) << c.extra;
    engine_.reset();
  }
}

TEST_F(AdNetworkTest, OnlyOneAdvertisementIsUpAtATime) {
  writeStandardSettings(0);
  startEngine();
  engine::AdNetwork& a = startedNetwork("A");
  engine::AdNetwork& b = startedNetwork("B");
  a.loadInterstitial();
  b.loadRewarded();
  frames(1);
  ASSERT_TRUE(a.showInterstitial());
  Recorder r;
  EXPECT_FALSE(b.showRewarded("Default", &r));
  EXPECT_TRUE(b.isRewardedReady());  // kept for later
  frames(1);
  EXPECT_EQ(r.heard, Strings{"B rewarded Default failedToShow ALREADY_SHOWING"});
  // A's interstitial has closed by now, so B's video can be shown without loading it again. The
  // refusal did not use it up.
  frames(1);
  EXPECT_TRUE(b.showRewarded());
}

TEST_F(AdNetworkTest, TheNextOneLoadsWhileOneIsUp) {
  writeStandardSettings(0);
  startEngine();
  engine::AdNetwork& c = startedNetwork("C");
  Recorder r;
  c.loadRewarded("Rewarded_Android", &r);
  frames(1);
  ASSERT_TRUE(c.showRewarded("Rewarded_Android", &r));
  // Asked for while the first video is still up. The load is accepted, its event comes after the
  // first video's closing, and the placement is ready again although the show used up the earlier
  // load.
  c.loadRewarded("Rewarded_Android", &r);
  frames(2);
  EXPECT_EQ(r.heard, (Strings{"C rewarded Rewarded_Android loaded", "C rewarded Rewarded_Android opened",
                              "C rewarded Rewarded_Android completed 1", "C rewarded Rewarded_Android closed",
                              "C rewarded Rewarded_Android loaded"}));
  EXPECT_TRUE(c.isRewardedReady("Rewarded_Android"));
  EXPECT_FALSE(c.isRewardedReady()) << "placements are kept apart";
}

TEST_F(AdNetworkTest, NetworkListenersHearTheirNetworkOnlyAndNothingTwice) {
  writeStandardSettings(0);
  startEngine();
  engine::AdNetwork& a = startedNetwork("A");
  engine::AdNetwork& b = startedNetwork("B");
  Recorder onA, caller;
  a.addListener(&onA);
  // Added twice on purpose. One event still reaches the listener once, even when it is also the
  // caller of the load, and the single removal below ends both additions.
  a.addListener(&onA);
  a.loadInterstitial("Default", &onA);  // both the caller and a network listener
  a.loadRewarded("Default", &caller);
  b.loadInterstitial();
  frames(1);
  EXPECT_EQ(onA.heard, (Strings{"A interstitial Default loaded", "A rewarded Default loaded"}));
  EXPECT_EQ(caller.heard, Strings{"A rewarded Default loaded"});
  a.removeListener(&onA);
  a.loadInterstitial();
  frames(1);
  EXPECT_EQ(onA.heard.size(), 2u);
}

// Loads again when an advertisement closes and shows again once it is
// loaded, the way the game's glue keeps an interstitial ready.
class Repeater : public Recorder {
public:
  engine::AdNetwork* network = nullptr;
  int shows = 0;
  void onAdLoaded(const engine::AdEvent& e) override {
    Recorder::onAdLoaded(e);
    // The limit is tested first, so the fourth load is left unshown and the cycle ends. A show
    // counts only if it was accepted. The opened event cannot arrive inside this call, so the
    // count is up to date before any further event is heard.
    if (shows < 3 && network->showInterstitial()) ++shows;
  }
  void onAdClosed(const engine::AdEvent& e) override {
    Recorder::onAdClosed(e);
    network->loadInterstitial();
  }
};

TEST_F(AdNetworkTest, AListenerMayLoadAndShowAgainFromItsEvents) {
  writeStandardSettings(0);
  startEngine();
  Repeater r;
  r.network = &startedNetwork("A");
  r.network->addListener(&r);
  r.network->loadInterstitial();
  // Enough frames for three full cycles and one more load: 3 times 3 events plus a last "loaded"
  // makes 10.
  frames(12);
  EXPECT_EQ(r.shows, 3);
  const Strings cycle = {"A interstitial Default loaded", "A interstitial Default opened",
                         "A interstitial Default closed"};
  Strings expected;
  for (int i = 0; i < 3; ++i) expected.insert(expected.end(), cycle.begin(), cycle.end());
  expected.push_back("A interstitial Default loaded");
  EXPECT_EQ(r.heard, expected);
}

// Destroys another listener from inside its own event.
class Destroyer : public engine::AdListener {
public:
  std::unique_ptr<Recorder>* victim = nullptr;
  // Runs for each load that is answered. From the second time on the pointer is already null, and
  // resetting it does nothing.
  void onAdLoaded(const engine::AdEvent&) override { victim->reset(); }
};

TEST_F(AdNetworkTest, AListenerThatIsGoneHearsNothingMore) {
  writeStandardSettings(0);
  startEngine();
  engine::AdNetwork& a = startedNetwork("A");
  engine::AdNetwork& c = startedNetwork("C");

  // Gone before its events are handed out: a pending load and a network listener.
  auto early = std::make_unique<Recorder>();
  a.addListener(early.get());
  a.loadRewarded("Default", early.get());
  early.reset();

  // Gone in the middle of the events of one frame, with more of its own to come.
  auto late = std::make_unique<Recorder>();
  Destroyer destroyer;
  destroyer.victim = &late;
  c.addListener(&destroyer);
  c.addListener(late.get());
  c.loadInterstitial("One", late.get());
  // Two loads are pending for the same listener, so whichever is answered first, the other still
  // names it when it is destroyed.
  c.loadInterstitial("Two", late.get());

  frames(2);  // under the address sanitizer, any delivery to either is a fault
  EXPECT_EQ(late, nullptr);
  // Destroying a listener also takes it off the network's list, with no call to removeListener. On
  // C only the destroyer remains.
  EXPECT_TRUE(a.listeners().empty());
  EXPECT_EQ(c.listeners().size(), 1u);
}

TEST_F(AdNetworkTest, ABannerShowsOnceLoadedAndHides) {
  struct Case {
    const char* extra;
    bool shows;
  };
  for (const Case& c : {Case{"", true}, Case{", \"fill\": 0", false}}) {
    writeStandardSettings(0.25, c.extra);
    startEngine();
    engine::AdNetwork& a = startedNetwork("A");
    a.requestBanner(engine::BannerPosition::Top);
    // Asked for before the banner has loaded. The wish is remembered: after 15 frames, the 0.25 s
    // delay, the banner appears without a second call. With a fill of 0 it never appears, however
    // often it is asked for.
    a.showBanner();
    EXPECT_FALSE(a.isBannerShowing()) << "before it has loaded";
    frames(15);
    EXPECT_EQ(a.isBannerShowing(), c.shows) << c.extra;
    EXPECT_EQ(a.bannerPosition(), engine::BannerPosition::Top);
    a.hideBanner();
    EXPECT_FALSE(a.isBannerShowing());
    a.showBanner();
    EXPECT_EQ(a.isBannerShowing(), c.shows) << "a banner stays loaded";
    engine_.reset();
  }
}

TEST_F(AdNetworkTest, ANetworkThatHasNotStartedShowsNothing) {
  writeStandardSettings(0);
  startEngine();
  Recorder r;
  EXPECT_FALSE(network("B").showRewarded("Default", &r));
  frames(1);
  EXPECT_EQ(r.heard, Strings{"B rewarded Default failedToShow NOT_INITIALIZED"});
  EXPECT_FALSE(engine::Ads::overlay().up);
}

}  // namespace
}  // namespace ads_test
