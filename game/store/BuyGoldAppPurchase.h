#pragma once
// The buy-coin panel's pack buttons. No payment is taken and no coins are
// given: a press names the pack's product in the debug log, nothing more.
#include <string>

#include "engine/core/component.h"

class BuyGoldAppPurchase : public engine::Component {
public:
  static inline BuyGoldAppPurchase* instance = nullptr;

  void awake() override;
  void onDestroy() override;

  void BuyGoldClick(int numGold);

  // "tiro.gold.g" and the pack's number.
  static std::string productId(int numGold);
};
