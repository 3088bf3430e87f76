#pragma once
// The game's side of the advertising networks: A's banner and interstitials,
// B's interstitials and rewarded videos, and C as the last resort. One
// instance serves the whole game: a second one removes its own object.
//
// The networks themselves are an engine service that outlives scenes, so
// what was loaded stays loaded when the game scene is entered again; the
// component of each scene only takes up the conversation with them.
#include "engine/ads/ad_listener.h"
#include "engine/core/component.h"

namespace engine {
class AdNetwork;
}

class AdmobAds : public engine::Component, public engine::AdListener {
public:
  static inline AdmobAds* instance = nullptr;

  // C's placements, named as the game's C account names them.
  static constexpr const char* kInterstitialPlacementC = "Interstitial_Android";
  static constexpr const char* kRewardedPlacementC = "Rewarded_Android";
  // What a completed rewarded video of B adds to the store's earnings count.
  static constexpr int kEarningPerVideoB = 500;
  static constexpr const char* kEarningKey = "ToatlEarning";

  void awake() override;
  void start() override;
  void onDestroy() override;

  // At pause and at every death: A's if it has one, else B's, else C's.
  void ShowInterstitialAd();
  // The video buttons: credits 100 coins as the video is asked for.
  void ShowVideoAd();
  // B's rewarded video for 100 coins.
  void ShowRewardedAd();

  void onAdCompleted(const engine::AdEvent& event) override;
  void onAdClosed(const engine::AdEvent& event) override;

private:
  static engine::AdNetwork* networkA();
  static engine::AdNetwork* networkB();
  static engine::AdNetwork* networkC();
  static void creditVideoCoins();

  bool listening_ = false;  // added to A and B as their listener
};
