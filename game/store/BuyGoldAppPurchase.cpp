/*
 * Keeps the current component reachable through instance and logs a pack's product id, so 500 is
 * logged as tiro.gold.g500.
 */
#include "game/store/BuyGoldAppPurchase.h"

#include "engine/core/debug.h"

void BuyGoldAppPurchase::awake() { instance = this; }

void BuyGoldAppPurchase::onDestroy() {
  if (instance == this) instance = nullptr;
}

std::string BuyGoldAppPurchase::productId(int numGold) { return "tiro.gold.g" + std::to_string(numGold); }

void BuyGoldAppPurchase::BuyGoldClick(int numGold) { engine::Debug::log("thanh toán: " + productId(numGold)); }
