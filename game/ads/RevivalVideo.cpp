/*
 * Shows a rewarded video and turns its outcome into a revival or nothing. Show passes this
 * component as the listener and keeps the network's answer in waiting_; whichever outcome callback
 * comes first clears the flag, so later ones for the same video do nothing.
 */
#include "game/ads/RevivalVideo.h"

#include "engine/ads/ad_network.h"
#include "engine/ads/ads.h"
#include "engine/core/debug.h"
#include "game/ads/AdmobAds.h"
#include "game/core/GameController.h"
#include "game/ui/PanelSaveMeController.h"
#include "game/ui/ScreenNotice.h"

void RevivalVideo::awake() { instance = this; }

void RevivalVideo::onDestroy() {
  // Without this, a network could report a video's end to a destroyed component.
  engine::Ads::forget(this);
  if (instance == this) instance = nullptr;
}

void RevivalVideo::Show() {
  engine::AdNetwork* b = engine::Ads::network("B");
  engine::AdNetwork* c = engine::Ads::network("C");
  // B is preferred; C must be both initialised and ready for its own rewarded placement.
  if (b && b->isRewardedReady()) {
    waiting_ = b->showRewarded(engine::AdNetwork::kDefaultPlacement, this);
  } else if (c && c->isInitialised() && c->isRewardedReady(AdmobAds::kRewardedPlacementC)) {
    waiting_ = c->showRewarded(AdmobAds::kRewardedPlacementC, this);
  }
  if (b) b->loadRewarded();  // the next one, while this one plays
  if (waiting_) return;
  engine::Debug::log("RevivalVideo: no video to show");
  ScreenNotice::Say("No video right now");
}

void RevivalVideo::onAdCompleted(const engine::AdEvent&) {
  if (!waiting_) return;
  waiting_ = false;
  // Only while the offer stands: the countdown may have been given up meanwhile.
  const PanelSaveMeController* saveMe = PanelSaveMeController::instance;
  // A video watched to its end revives nobody once the save-me card is gone or the game controller
  // no longer exists.
  if (!saveMe || !saveMe->_isShowSaveMe || !GameController::instance) return;
  GameController::instance->SaveLife();
}

void RevivalVideo::onAdSkipped(const engine::AdEvent&) {
  if (!waiting_) return;
  waiting_ = false;
  engine::Debug::log("RevivalVideo: closed before its end, no revival");
}

void RevivalVideo::onAdFailedToShow(const engine::AdEvent&) {
  if (!waiting_) return;
  waiting_ = false;
  ScreenNotice::Say("No video right now");
}
