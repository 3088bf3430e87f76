/*
 * Runs a button that offers network C's rewarded video for one ad unit. The button starts
 * disabled, a matching loaded event enables it, and a press disables it again, shows the video and
 * asks for the next. Coins are credited only when the completed event for this unit arrives.
 */
#include "game/ads/RewardedAdsButton.h"

#include "engine/ads/ad_network.h"
#include "engine/ads/ads.h"
#include "engine/core/debug.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "game/progress/Data.h"
#include "game/store/PannelStoreStateManager.h"

namespace {

engine::AdNetwork* networkC() { return engine::Ads::network("C"); }

}  // namespace

void RewardedAdsButton::awake() {
  instance = this;
  // A button assigned beforehand wins; otherwise the one on this object is used, and with neither
  // the component works without a button.
  if (!_showAdButton) _showAdButton = object().getComponent<engine::Button>();
  setInteractable(false);
  // Added once, so each press shows one video however often the unit loads;
  // it goes through `instance` so a button that outlives this component
  // never calls into a destroyed one.
  if (_showAdButton)
    _showAdButton->addListener([] {
      if (instance) instance->ShowAd();
    });
}

void RewardedAdsButton::start() { LoadAd(); }

void RewardedAdsButton::onDestroy() {
  // C may still hold this component as the listener of a load or a video.
  engine::Ads::forget(this);
  if (instance == this) instance = nullptr;
}

void RewardedAdsButton::LoadAd() {
  if (engine::AdNetwork* c = networkC()) c->loadRewarded(_adUnitId, this);
}

void RewardedAdsButton::ShowAd() {
  // Disabled before the video is requested, so a second press cannot ask for another until a
  // loaded event enables the button.
  setInteractable(false);
  if (engine::AdNetwork* c = networkC()) c->showRewarded(_adUnitId, this);
  LoadAd();
}

bool RewardedAdsButton::isMine(const engine::AdEvent& event) const {
  // Both parts must match: an interstitial, or a rewarded video of another placement, leaves the
  // button and the coins alone.
  return event.kind == engine::AdKind::Rewarded && event.placement == _adUnitId;
}

void RewardedAdsButton::setInteractable(bool on) const {
  if (_showAdButton) _showAdButton->interactable = on;
}

void RewardedAdsButton::onAdLoaded(const engine::AdEvent& event) {
  if (isMine(event)) setInteractable(true);
}

void RewardedAdsButton::onAdFailedToLoad(const engine::AdEvent& event) {
  // A failed load is only logged; the button's state is left as it was.
  if (!isMine(event)) return;
  engine::Debug::log("Error loading Ad Unit " + _adUnitId + ": " + event.error.code + " - " + event.error.message);
}

void RewardedAdsButton::onAdFailedToShow(const engine::AdEvent& event) {
  if (!isMine(event)) return;
  engine::Debug::log("Error showing Ad Unit " + _adUnitId + ": " + event.error.code + " - " + event.error.message);
}

void RewardedAdsButton::onAdCompleted(const engine::AdEvent& event) {
  if (!isMine(event)) return;
  engine::Debug::log("Rewarded video watched to its end: " + std::to_string(kRewardCoins) + " coins");
  // The total is raised before it is saved and shown, so the stored amount and the store panel's
  // label both include the reward.
  Data::AddSaturated(Data::_CoinAll, kRewardCoins);
  Data::SaveMoney();
  if (PannelStoreStateManager::instance) PannelStoreStateManager::instance->setlbCoin(Data::_CoinAll);
  LoadAd();
}
