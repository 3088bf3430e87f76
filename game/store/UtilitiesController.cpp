/*
 * Keeps the utilities' counts and prices in Data and mirrors them in the tab's labels. LoadNum
 * reloads the counts and ability levels, then works out the prices that btnBuy charges and
 * showLooks tests, so it has to run first for a discount to count. A purchase changes the totals
 * in memory, then calls the save functions, updates the header and ends in ReloadNew.
 */
#include "game/store/UtilitiesController.h"

#include <string>

#include "engine/storage/store_transaction.h"
#include "engine/ui/label.h"
#include "game/progress/Data.h"
#include "game/store/AbilitiesController.h"
#include "game/store/PannelStoreStateManager.h"
#include "game/store/PowerUpController.h"

namespace {

// Utilities 0 and 1 take 5 % off a level of the ability with their index.
constexpr size_t kDiscounted = 2;
constexpr int32_t kPercentPerLevel = 5;

}  // namespace

void UtilitiesController::awake() { instance = this; }

void UtilitiesController::onDestroy() {
  // A newer tab may have taken over instance by now; only the current holder clears it.
  if (instance == this) instance = nullptr;
}

int32_t UtilitiesController::discountedPrice(size_t index, int32_t abilityLevel) {
  const int32_t price = kBasePrices[index];
  if (index >= kDiscounted) return price;
  // Multiplying before dividing keeps the percentage from being truncated to zero: utility 1 at
  // level 3 costs 1000 - 15000 / 100 = 850.
  return price - (price * abilityLevel * kPercentPerLevel) / 100;
}

void UtilitiesController::LoadNum() {
  Data::LoadUtilities();
  for (size_t i = 0; i < Data::_NumUtilities.size(); ++i) showCount(i);
  // The discounts read the ability levels, so these must be loaded before the price loop.
  Data::LoadAbilities();
  for (size_t i = 0; i < Data::_PriceUtilities.size(); ++i) {
    Data::_PriceUtilities[i] = discountedPrice(i, i < kDiscounted ? Data::_ValueAbilities[i] : 0);
    if (_ListTextPrice[i]) _ListTextPrice[i]->text = std::to_string(Data::_PriceUtilities[i]);
  }
}

void UtilitiesController::showCount(size_t index) {
  if (_ListlbNum[index]) _ListlbNum[index]->text = std::to_string(Data::_NumUtilities[index]);
}

void UtilitiesController::btnBuy(int index) {
  if (index < 0 || index >= static_cast<int>(Data::_NumUtilities.size())) return;
  const size_t i = static_cast<size_t>(index);
  if (Data::_NumUtilities[i] >= _MaxNum) return;
  if (Data::_CoinAll < Data::_PriceUtilities[i]) return;
  Data::_CoinAll -= Data::_PriceUtilities[i];
  Data::_NumUtilities[i] += 1;
  showCount(i);
  {
    engine::StoreTransaction action;  // the utility and the coins it cost are one purchase
    Data::SaveUtilities();
    if (PannelStoreStateManager* header = PannelStoreStateManager::find(scene())) header->setlbCoin(Data::_CoinAll);
    Data::SaveMoney();
  }
  ReloadNew();
}

int32_t UtilitiesController::newCount() const { return Data::_SumUniliti; }

bool UtilitiesController::isNew(size_t item) const { return Data::_PriceUtilities[item] < Data::_CoinAll; }

std::array<StoreTab*, 2> UtilitiesController::fetchOthers() {
  Abi = AbilitiesController::instance;
  Power = PowerUpController::instance;
  return {Abi, Power};
}

void UtilitiesController::showLooks() {
  // The same two limits as in btnBuy, so a button looks enabled exactly when a press would buy.
  for (size_t i = 0; i < _ListButton.size(); ++i)
    setInteractable(_ListButton[i], Data::_NumUtilities[i] < _MaxNum && Data::_CoinAll >= Data::_PriceUtilities[i]);
}
