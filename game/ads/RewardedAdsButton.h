#pragma once
// Network C's rewarded video behind its button: loads, becomes interactable,
// shows, and credits 100 coins when watched to the end.
#include <string>

#include "engine/core/component.h"

namespace engine {
class Button;
}

class RewardedAdsButton : public engine::Component {
public:
  static inline RewardedAdsButton* instance = nullptr;

  std::string _adUnitId = "Rewarded_Android";
  engine::Button* _showAdButton = nullptr;

  void awake() override;
  void start() override;
  void onDestroy() override;

  void LoadAd();
  void ShowAd();
};
