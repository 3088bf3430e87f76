// Placeholder bodies until the run's controllers land; replaced wholesale.
#include "game/ads/AdmobAds.h"

#include "engine/core/scene_object.h"

void AdmobAds::awake() { instance = this; }

void AdmobAds::start() {}

void AdmobAds::onDestroy() {
  if (instance == this) instance = nullptr;
}

void AdmobAds::ShowInterstitialAd() {}

void AdmobAds::ShowVideoAd() {}

void AdmobAds::ShowRewardedAd() {}
