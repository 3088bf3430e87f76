// The advertising glue's networks A, B and C: the interstitial cascade, the
// videos that credit coins, B's earnings count, one instance for the game,
// and no id of the settings in the log.
#include <string>

#include "ads_scene_fixture.h"
#include "engine/storage/store.h"

namespace ads_test {
namespace {

class AdmobAdsTest : public AdsSceneTest {};

TEST_F(AdmobAdsTest, StartsTheNetworksAndShowsTheBannerAtTheTop) {
  buildGlue();
  frames(2);
  EXPECT_EQ(AdmobAds::instance, admob_);
  EXPECT_TRUE(network("A").isInitialised());
  EXPECT_TRUE(network("B").isInitialised());
  EXPECT_TRUE(network("C").isInitialised());
  EXPECT_TRUE(network("A").isBannerShowing());
  EXPECT_EQ(network("A").bannerPosition(), engine::BannerPosition::Top);
  EXPECT_TRUE(network("A").isInterstitialLoaded());
  EXPECT_TRUE(network("B").isInterstitialLoaded());
  EXPECT_TRUE(network("B").isRewardedReady());
}

TEST_F(AdmobAdsTest, ASecondInstanceRemovesItsOwnObject) {
  buildGlue();
  engine::SceneObject* again = engine_->scene()->createObject("AdsAgain");
  again->addComponent<AdmobAds>();
  frames(1);
  EXPECT_EQ(AdmobAds::instance, admob_);
  EXPECT_EQ(engine_->scene()->find("AdsAgain"), nullptr);
  EXPECT_NE(engine_->scene()->find("Ads"), nullptr);
}

// Which network shows the interstitial, and what is asked for next.
struct CascadeCase {
  const char* what;
  bool aLoaded, bLoaded, cLoaded;
  const char* shown;            // the network whose interstitial is up, "" for none
  bool aAfter, bAfter, cAfter;  // loaded again once the loads are answered
};

class InterstitialCascade : public AdsSceneTest, public ::testing::WithParamInterface<CascadeCase> {};

TEST_P(InterstitialCascade, AThenBThenC) {
  const CascadeCase& c = GetParam();
  network("A").simulation().fillRate = c.aLoaded ? 1 : 0;
  network("B").simulation().fillRate = c.bLoaded ? 1 : 0;
  buildGlue();
  frames(2);
  if (c.cLoaded) {
    network("C").loadInterstitial(AdmobAds::kInterstitialPlacementC);
    frames(1);
  }
  ASSERT_EQ(network("A").isInterstitialLoaded(), c.aLoaded);
  ASSERT_EQ(network("B").isInterstitialLoaded(), c.bLoaded);
  network("A").simulation().fillRate = 1;
  network("B").simulation().fillRate = 1;

  admob_->ShowInterstitialAd();
  EXPECT_EQ(overlay().up, *c.shown != '\0') << c.what;
  if (overlay().up) {
    EXPECT_EQ(overlay().network, c.shown) << c.what;
    EXPECT_EQ(overlay().kind, engine::AdKind::Interstitial) << c.what;
  }
  frames(3);  // the overlay closes and what was asked for is answered
  EXPECT_FALSE(overlay().up);
  EXPECT_EQ(network("A").isInterstitialLoaded(), c.aAfter) << c.what;
  EXPECT_EQ(network("B").isInterstitialLoaded(), c.bAfter) << c.what;
  EXPECT_EQ(network("C").isInterstitialLoaded(AdmobAds::kInterstitialPlacementC), c.cAfter) << c.what;
}

INSTANTIATE_TEST_SUITE_P(AdmobAds, InterstitialCascade,
                         ::testing::Values(
                             // A's shown: B's kept and C's cached; A's next asked for when it closes.
                             CascadeCase{"A first", true, true, false, "A", true, true, true},
                             // B's shown, A asked for again; C is left alone.
                             CascadeCase{"then B", false, true, false, "B", true, false, false},
                             CascadeCase{"then C", false, false, true, "C", true, true, false},
                             // C has none either: nothing shows, A and B are asked for.
                             CascadeCase{"none at all", false, false, false, "", true, true, false}));

// The video buttons: the coins come as the video is asked for.
struct VideoCase {
  const char* what;
  bool bReady, cStarted;
  const char* shown;
  int coins;
  bool bCachedAfter;  // only the paths that did not show B's video cache another
};

class CreditOnRequest : public AdsSceneTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(CreditOnRequest, CreditsAHundredAtOnce) {
  const VideoCase& c = GetParam();
  network("B").simulation().fillRate = c.bReady ? 1 : 0;
  buildGlue(c.cStarted);
  frames(2);
  network("B").simulation().fillRate = 1;
  Data::_CoinAll = 20;

  admob_->ShowVideoAd();
  EXPECT_EQ(Data::_CoinAll, 20 + c.coins) << c.what;  // before the video has played
  EXPECT_EQ(overlay().up, *c.shown != '\0') << c.what;
  if (overlay().up) {
    EXPECT_EQ(overlay().network, c.shown) << c.what;
    EXPECT_EQ(overlay().kind, engine::AdKind::Rewarded) << c.what;
  }
  frames(3);
  EXPECT_EQ(Data::_CoinAll, 20 + c.coins) << c.what << ": credited once";
  EXPECT_EQ(network("B").isRewardedReady(), c.bCachedAfter) << c.what;
  Data::_CoinAll = 0;
  Data::LoadMoney();
  EXPECT_EQ(Data::_CoinAll, c.coins == 0 ? 0 : 20 + c.coins) << c.what << ": saved";
}

INSTANTIATE_TEST_SUITE_P(AdmobAds, CreditOnRequest,
                         ::testing::Values(VideoCase{"B's video", true, true, "B", 100, false},
                                           VideoCase{"C's video", false, true, "C", 100, true},
                                           VideoCase{"no network for it", false, false, "", 0, true}));

TEST_F(AdmobAdsTest, BsRewardedVideoCreditsAHundredAndNeverTakesThem) {
  buildGlue();
  frames(2);
  Data::_CoinAll = 20;
  admob_->ShowRewardedAd();
  EXPECT_EQ(Data::_CoinAll, 120);
  EXPECT_EQ(overlay().network, "B");
  frames(2);
  // None cached now: the next one is asked for and nothing is credited.
  network("B").simulation().fillRate = 0;
  network("B").loadRewarded();
  frames(1);
  admob_->ShowRewardedAd();
  EXPECT_EQ(Data::_CoinAll, 120);
  EXPECT_FALSE(overlay().up);
}

TEST_F(AdmobAdsTest, ACompletedVideoOfBAddsFiveHundredToTheEarnings) {
  buildGlue();
  frames(2);
  admob_->ShowRewardedAd();
  frames(2);
  EXPECT_EQ(engine::Store::getInt(AdmobAds::kEarningKey), 500);
  // A skipped one earns nothing.
  network("B").loadRewarded();
  frames(1);
  network("B").simulation().skipRewarded = true;
  admob_->ShowRewardedAd();
  frames(2);
  EXPECT_EQ(engine::Store::getInt(AdmobAds::kEarningKey), 500);
}

TEST_F(AdmobAdsTest, NoIdOfTheSettingsReachesTheLog) {
  buildGlue();
  frames(2);
  admob_->ShowInterstitialAd();
  frames(2);
  admob_->ShowVideoAd();
  frames(2);
  admob_->ShowRewardedAd();
  frames(2);
  rewarded_->ShowAd();
  frames(2);
  network("C").simulation().forceFailure = true;
  rewarded_->LoadAd();
  frames(2);
  ASSERT_FALSE(engine_->log().lines().empty());
  for (const std::string& line : engine_->log().lines())
    for (const char* secret : kSecrets) EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

}  // namespace
}  // namespace ads_test
