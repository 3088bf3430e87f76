#pragma once
// The game's side of the advertising networks A and B: the banner, the
// interstitials shown at pause and at death, and B's rewarded videos.
#include "engine/core/component.h"

class AdmobAds : public engine::Component {
public:
  static inline AdmobAds* instance = nullptr;

  void awake() override;
  void start() override;
  void onDestroy() override;

  void ShowInterstitialAd();
  // The coin-crediting rewarded video of the video buttons.
  void ShowVideoAd();
  void ShowRewardedAd();
};
