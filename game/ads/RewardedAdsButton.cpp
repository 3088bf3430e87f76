// Placeholder bodies until the run's controllers land; replaced wholesale.
#include "game/ads/RewardedAdsButton.h"

#include "engine/core/scene_object.h"

void RewardedAdsButton::awake() { instance = this; }

void RewardedAdsButton::start() {}

void RewardedAdsButton::onDestroy() {
  if (instance == this) instance = nullptr;
}

void RewardedAdsButton::LoadAd() {}

void RewardedAdsButton::ShowAd() {}
