#include "game/store/AbilitiesController.h"

#include <charconv>

#include "engine/core/scene_object.h"
#include "engine/storage/store_transaction.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/challenges/ChallengeController.h"
#include "game/progress/Data.h"
#include "game/store/PannelStoreStateManager.h"
#include "game/store/PowerUpController.h"
#include "game/store/UtilitiesController.h"

namespace {

constexpr int32_t kTopLevel = 5;
constexpr size_t kReachedPip = 1;
// Past the pips, the scene may give the upgrade button's looks: for sale,
// and done at the top level.
constexpr size_t kUpgradeLook = 2;
constexpr size_t kTopLevelLook = 3;

}  // namespace

void AbilitiesController::awake() { instance = this; }

void AbilitiesController::onDestroy() {
  if (instance == this) instance = nullptr;
}

int32_t AbilitiesController::priceAt(size_t index, int32_t level) {
  // The ladder is "p1*p2*p3*p4*p5": skip `level` separators, read the number.
  const std::string& ladder = Data::_PriceAbilities[index];
  size_t from = 0;
  for (int32_t l = 0; l < level && from != std::string::npos; ++l) {
    from = ladder.find('*', from);
    if (from != std::string::npos) ++from;
  }
  int32_t price = 0;
  if (from != std::string::npos) std::from_chars(ladder.data() + from, ladder.data() + ladder.size(), price);
  return price;
}

void AbilitiesController::LoadAbilities() {
  Data::LoadAbilities();
  for (size_t i = 0; i < Data::_ValueAbilities.size(); ++i) {
    for (int32_t level = 1; level <= Data::_ValueAbilities[i] && level <= kTopLevel; ++level) showPip(i, level);
    showNextPrice(i);
  }
}

void AbilitiesController::showPip(size_t index, int32_t level) {
  if (!_ListObjImageAbilities[index] || _ListSpriteAbilities.size() <= kReachedPip) return;
  const auto images = _ListObjImageAbilities[index]->getComponentsInChildren<engine::Image>(true);
  if (static_cast<size_t>(level) < images.size())
    images[static_cast<size_t>(level)]->sprite = _ListSpriteAbilities[kReachedPip];
}

void AbilitiesController::showNextPrice(size_t index) {
  const int32_t level = Data::_ValueAbilities[index];
  showPrice(_ListTextPrice[index], level < kTopLevel ? std::to_string(priceAt(index, level)) : "");
}

void AbilitiesController::btnUpdate(int index) {
  if (index < 0 || index >= static_cast<int>(Data::_ValueAbilities.size())) return;
  const size_t i = static_cast<size_t>(index);
  if (Data::_ValueAbilities[i] > 4) return;
  const int32_t price = priceAt(i, Data::_ValueAbilities[i]);
  if (Data::_CoinAll < price) return;
  Data::_CoinAll -= price;
  Data::_ValueAbilities[i] += 1;
  showPip(i, Data::_ValueAbilities[i]);
  {
    engine::StoreTransaction action;  // the level and the coins it cost are one purchase
    Data::SaveAbilities();
    if (PannelStoreStateManager* header = PannelStoreStateManager::find(scene())) header->setlbCoin(Data::_CoinAll);
    Data::SaveMoney();
    // The ability challenges are only ever met here. Saved with the level:
    // were it left to the next run's end, a game closed first would forget
    // it, and an ability challenge met by the last level could never be met
    // again.
    if (ChallengeController* challenges = ChallengeController::instance) {
      challenges->Upgrade();
      Data::SaveLegendary();
    }
  }
  showNextPrice(i);
  ReloadNew();
}

int32_t AbilitiesController::newCount() const { return Data::_SumAbititi; }

bool AbilitiesController::isNew(size_t item) const {
  const int32_t level = Data::_ValueAbilities[item];
  return level < kTopLevel && priceAt(item, level) < Data::_CoinAll;
}

std::array<StoreTab*, 2> AbilitiesController::fetchOthers() {
  Power = PowerUpController::instance;
  Uti = UtilitiesController::instance;
  return {Power, Uti};
}

void AbilitiesController::showLooks() {
  for (size_t i = 0; i < _ListButton.size(); ++i) {
    const int32_t level = Data::_ValueAbilities[i];
    setInteractable(_ListButton[i], level < kTopLevel && Data::_CoinAll >= priceAt(i, level));
    auto* look = _ListButton[i] ? _ListButton[i]->getComponent<engine::Image>() : nullptr;
    if (look && _ListSpriteAbilities.size() > kTopLevelLook)
      look->sprite = _ListSpriteAbilities[level < kTopLevel ? kUpgradeLook : kTopLevelLook];
  }
}
