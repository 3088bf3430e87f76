#pragma once
// Network C's rewarded video behind its button: loads, becomes interactable,
// shows, and credits 100 coins when watched to the end.
#include <string>

#include "engine/ads/ad_listener.h"
#include "engine/core/component.h"

namespace engine {
class Button;
}

class RewardedAdsButton : public engine::Component, public engine::AdListener {
public:
  static inline RewardedAdsButton* instance = nullptr;
  static constexpr int kRewardCoins = 100;

  std::string _adUnitId = "Rewarded_Android";
  engine::Button* _showAdButton = nullptr;  // the scene's; this object's own button when unset

  void awake() override;
  void start() override;
  void onDestroy() override;

  void LoadAd();
  void ShowAd();

  void onAdLoaded(const engine::AdEvent& event) override;
  void onAdFailedToLoad(const engine::AdEvent& event) override;
  void onAdFailedToShow(const engine::AdEvent& event) override;
  void onAdCompleted(const engine::AdEvent& event) override;

private:
  bool isMine(const engine::AdEvent& event) const;
  void setInteractable(bool on) const;
};
