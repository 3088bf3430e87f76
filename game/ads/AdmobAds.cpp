/*
 * Chooses which advertising network shows an interstitial or a rewarded video and credits the
 * coins for it. The first live instance prepares A in awake and B in start, and listens to both
 * until onDestroy. The Show methods look the networks up afresh and skip an absent one, then ask
 * for further loads so that a later call finds something ready. Coins are credited when a video is
 * requested, while the listener callbacks keep a separate earnings count and reload A.
 */
#include "game/ads/AdmobAds.h"

#include <algorithm>
#include <limits>

#include "engine/ads/ad_network.h"
#include "engine/ads/ads.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/storage/store.h"
#include "game/ads/RewardedAdsButton.h"
#include "game/progress/Data.h"
#include "game/store/PannelStoreStateManager.h"

namespace {

constexpr int kVideoCoins = 100;

}  // namespace

engine::AdNetwork* AdmobAds::networkA() { return engine::Ads::network("A"); }
engine::AdNetwork* AdmobAds::networkB() { return engine::Ads::network("B"); }
engine::AdNetwork* AdmobAds::networkC() { return engine::Ads::network("C"); }

void AdmobAds::awake() {
  if (instance && instance != this) {
    scene().destroy(&object());
    return;
  }
  instance = this;
  if (engine::AdNetwork* a = networkA()) {
    // Only the names of the ids are handed over: the ids stay inside the network.
    a->initialise({"appId", "bannerUnit", "interstitialUnit"});
    a->requestBanner(engine::BannerPosition::Top);
    a->loadInterstitial();
    a->addListener(this);
    listening_ = true;
  }
}

void AdmobAds::start() {
  // A duplicate turned away in awake must not set up B or listen to it, should its start still
  // run.
  if (instance != this) return;
  if (engine::AdNetwork* a = networkA()) a->showBanner();
  if (engine::AdNetwork* b = networkB()) {
    b->initialise({"appId", "signature"});
    b->loadInterstitial();
    b->loadRewarded();
    b->addListener(this);
    listening_ = true;
  }
}

void AdmobAds::onDestroy() {
  // The networks outlive the scene, so a listener left behind would be called after its
  // destruction. A duplicate never listened and has nothing to withdraw.
  if (listening_) engine::Ads::forget(this);
  listening_ = false;
  if (instance == this) instance = nullptr;
}

void AdmobAds::ShowInterstitialAd() {
  engine::AdNetwork* a = networkA();
  engine::AdNetwork* b = networkB();
  engine::AdNetwork* c = networkC();
  // A is not reloaded in this branch: onAdClosed asks for its next interstitial once this one has
  // gone.
  if (a && a->isInterstitialLoaded()) {
    a->showInterstitial();
    if (b) b->loadInterstitial();
    if (c) c->loadInterstitial(kInterstitialPlacementC);
  } else if (b && b->isInterstitialLoaded()) {
    b->showInterstitial();
    if (a) a->loadInterstitial();
  } else {
    // C is asked without a check that anything is loaded, while A and B load for the next call.
    if (c) c->showInterstitial(kInterstitialPlacementC);
    if (a) a->loadInterstitial();
    if (b) b->loadInterstitial();
  }
}

void AdmobAds::creditVideoCoins() {
  // The label is refreshed last because it is given the total after the addition.
  Data::AddSaturated(Data::_CoinAll, kVideoCoins);
  Data::SaveMoney();
  if (PannelStoreStateManager::instance) PannelStoreStateManager::instance->setlbCoin(Data::_CoinAll);
}

void AdmobAds::ShowVideoAd() {
  engine::AdNetwork* b = networkB();
  engine::AdNetwork* c = networkC();
  if (b && b->isRewardedReady()) {
    b->showRewarded();
    creditVideoCoins();
    if (RewardedAdsButton::instance) RewardedAdsButton::instance->LoadAd();
    return;
  }
  if (c && c->isInitialised()) {
    // No listener: these coins are credited now, not at the video's end.
    c->showRewarded(kRewardedPlacementC, nullptr);
    creditVideoCoins();
  } else if (RewardedAdsButton::instance) {
    RewardedAdsButton::instance->LoadAd();
  }
  if (b) b->loadRewarded();
}

void AdmobAds::ShowRewardedAd() {
  engine::AdNetwork* b = networkB();
  if (!b) return;
  // With nothing ready, the press only starts a load and earns no coins.
  if (!b->isRewardedReady()) {
    b->loadRewarded();
    return;
  }
  b->showRewarded();
  // A rewarded video earns coins; it never takes them.
  creditVideoCoins();
}

void AdmobAds::onAdCompleted(const engine::AdEvent& event) {
  // One listener serves both A and B, so events are sorted by network and kind here.
  if (event.network != "B" || event.kind != engine::AdKind::Rewarded) return;
  const int64_t earned = engine::Store::getInt(kEarningKey, 0);
  // Capping the old count at the largest value minus 500 keeps the sum from overflowing: 1000
  // becomes 1500, while a count already at the maximum is lowered by 500 and comes back to exactly
  // the maximum.
  const int64_t room = std::numeric_limits<int64_t>::max() - kEarningPerVideoB;
  engine::Store::setInt(kEarningKey, std::min(earned, room) + kEarningPerVideoB);
  engine::Store::flush();
}

void AdmobAds::onAdClosed(const engine::AdEvent& event) {
  // A's next interstitial is asked for as soon as the last one is gone.
  if (event.network == "A" && event.kind == engine::AdKind::Interstitial)
    if (engine::AdNetwork* a = networkA()) a->loadInterstitial();
}
