// Network C's rewarded video behind its button: interactable once loaded,
// one video a press, coins only for a video watched to its end, and its
// failures in the log as the support team reads them.
#include <algorithm>
#include <string>

#include "ads_scene_fixture.h"
#include "engine/ui/label.h"
#include "game/store/PannelStoreStateManager.h"

namespace ads_test {
namespace {

class RewardedAdsButtonTest : public AdsSceneTest {
protected:
  long opened() const {
    const auto& lines = engine_->log().lines();
    return std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
      return l.find("C rewarded video \"Rewarded_Android\" opened") != std::string::npos;
    });
  }
};

TEST_F(RewardedAdsButtonTest, TheButtonWaitsForTheVideoAndCreditsItsEnd) {
  buildGlue();
  EXPECT_EQ(rewarded_->_adUnitId, "Rewarded_Android");
  EXPECT_FALSE(button_->interactable);
  frames(1);
  EXPECT_TRUE(button_->interactable);
  Data::_CoinAll = 20;

  button_->invokeClick();
  EXPECT_FALSE(button_->interactable);
  EXPECT_EQ(overlay().network, "C");
  EXPECT_EQ(overlay().placement, "Rewarded_Android");
  EXPECT_EQ(Data::_CoinAll, 20);  // nothing until the video has played
  frames(2);
  EXPECT_EQ(Data::_CoinAll, 120);
  EXPECT_TRUE(button_->interactable);  // the next one is loaded
  Data::_CoinAll = 0;
  Data::LoadMoney();
  EXPECT_EQ(Data::_CoinAll, 120);
}

TEST_F(RewardedAdsButtonTest, TheStoreHeaderShowsTheCreditAtOnce) {
  buildGlue();
  engine::SceneObject* header = engine_->scene()->createObject("PanelStoreState");
  auto* coins = header->addComponent<engine::Label>();
  header->addComponent<PannelStoreStateManager>()->_lbCoin = coins;
  frames(1);
  Data::_CoinAll = 20;
  button_->invokeClick();
  frames(2);
  EXPECT_EQ(coins->text, "120");
}

TEST_F(RewardedAdsButtonTest, ASkippedVideoEarnsNothing) {
  buildGlue();
  frames(1);
  network("C").simulation().skipRewarded = true;
  rewarded_->ShowAd();
  frames(3);
  EXPECT_EQ(Data::_CoinAll, 0);
}

TEST_F(RewardedAdsButtonTest, EachPressShowsOneVideoHoweverOftenItLoaded) {
  buildGlue();
  for (int i = 0; i < 3; ++i) {
    rewarded_->LoadAd();
    frames(1);
  }
  button_->invokeClick();
  frames(3);
  EXPECT_EQ(opened(), 1);
  EXPECT_EQ(Data::_CoinAll, 100);
}

TEST_F(RewardedAdsButtonTest, FailuresAreLoggedWithTheUnitAndTheNetworksWords) {
  buildGlue();
  frames(1);
  rewarded_->ShowAd();  // takes the loaded one
  network("C").simulation().forceFailure = true;
  frames(1);  // the reload after the show fails
  EXPECT_TRUE(logged("Error loading Ad Unit Rewarded_Android: NETWORK_ERROR - the network could not be reached"));
  frames(2);
  rewarded_->ShowAd();
  frames(1);
  EXPECT_TRUE(
      logged("Error showing Ad Unit Rewarded_Android: NOT_READY - no advertisement is loaded for this placement"));
  EXPECT_EQ(Data::_CoinAll, 100);  // only the first video was watched
}

}  // namespace
}  // namespace ads_test
