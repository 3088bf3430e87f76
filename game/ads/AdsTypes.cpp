// The advertising glue.
#include "game/GameTypes.h"

#include "engine/core/type_builder.h"
#include "engine/ui/button.h"
#include "game/ads/AdmobAds.h"
#include "game/ads/AdsInitializer.h"
#include "game/ads/RevivalVideo.h"
#include "game/ads/RewardedAdsButton.h"

using engine::TypeRegistry;

// Each instance call gets the address of the static pointer, not its value, because awake and
// onDestroy change that pointer long after registration.
void registerAdsTypes(TypeRegistry& registry) {
  registry.add<AdmobAds>("AdmobAds")
      .instance(&AdmobAds::instance)
      .method("ShowInterstitialAd", &AdmobAds::ShowInterstitialAd)
      .method("ShowVideoAd", &AdmobAds::ShowVideoAd)
      .method("ShowRewardedAd", &AdmobAds::ShowRewardedAd);
  // Both fields matter before the component wakes: _adUnitId is the placement that start loads and
  // events are matched against, and a null _showAdButton makes awake look for a button on its own
  // object.
  registry.add<RewardedAdsButton>("RewardedAdsButton")
      .instance(&RewardedAdsButton::instance)
      .field("_adUnitId", &RewardedAdsButton::_adUnitId)
      .field("_showAdButton", &RewardedAdsButton::_showAdButton)
      .method("LoadAd", &RewardedAdsButton::LoadAd)
      .method("ShowAd", &RewardedAdsButton::ShowAd);
  // The waiting flag is private and reachable by name only through isWaiting, so it can be read
  // but not changed.
  registry.add<RevivalVideo>("RevivalVideo")
      .instance(&RevivalVideo::instance)
      .method("Show", &RevivalVideo::Show)
      .method("isWaiting", &RevivalVideo::isWaiting);
  registry.add<AdsInitializer>("AdsInitializer")
      .instance(&AdsInitializer::instance)
      .field("_testMode", &AdsInitializer::_testMode);
}
