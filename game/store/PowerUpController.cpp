/*
 * Sells the power-ups and marks one owned power-up as chosen, with ownership, choice and bank all
 * held in Data. Opening paints the buttons from the stored state. A press runs through btnBuy,
 * which buys or chooses, updates the header, saves, and ends in ReloadNew so that badges and
 * button states on the three tabs follow the new bank.
 */
#include "game/store/PowerUpController.h"

#include "engine/core/scene_object.h"
#include "engine/storage/store_transaction.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/progress/Data.h"
#include "game/store/AbilitiesController.h"
#include "game/store/PannelStoreStateManager.h"
#include "game/store/UtilitiesController.h"
#include "game/ui/PanelMenuController.h"
#include "game/ui/PannelGameOverController.h"
#include "game/ui/UIManager.h"

namespace {

// The button sprites by state; a power-up for sale shows the first (0).
constexpr size_t kOwned = 1;
constexpr size_t kChosen = 2;

}  // namespace

void PowerUpController::awake() { instance = this; }

void PowerUpController::start() { ShowPowerUp(); }

void PowerUpController::onDestroy() {
  // If a later component has already taken instance, destroying this one must not clear it.
  if (instance == this) instance = nullptr;
}

void PowerUpController::ShowPowerUp() {
  Data::LoadPowerUpActive();
  for (size_t i = 0; i < Data::_ActivePowerUp.size(); ++i) {
    if (!Data::_ActivePowerUp[i]) continue;
    showPrice(_ListTextPrice[i], "");
    setButtonSprite(i, kOwned);
  }
  // Runs after the owned pass, because the chosen look has to replace the owned one on the same
  // button.
  for (size_t i = 0; i < Data::_ChoosePowerUp.size(); ++i)
    if (Data::_ChoosePowerUp[i]) setButtonSprite(i, kChosen);
}

void PowerUpController::setButtonSprite(size_t index, size_t look) {
  if (_ListImageButton[index] && look < _ListPriteButton.size())
    _ListImageButton[index]->sprite = _ListPriteButton[look];
}

void PowerUpController::btnBuy(int index) {
  if (index < 0 || index >= static_cast<int>(Data::_PricePowerUp.size())) return;
  const size_t i = static_cast<size_t>(index);
  // Choosing asks for the price in the bank too, though it takes nothing.
  if (Data::_CoinAll < Data::_PricePowerUp[i]) return;
  // Buying does not choose. With 500 coins and a price of 200, the first press leaves 300 and an
  // owned power-up; a second press makes it the chosen one.
  if (Data::_ActivePowerUp[i]) choose(i);
  else buy(i);
  if (PannelStoreStateManager* header = PannelStoreStateManager::find(scene())) header->setlbCoin(Data::_CoinAll);
  {
    engine::StoreTransaction action;  // the power-up and the coins it cost are one purchase
    Data::SavePowerUpActive();
    Data::SaveMoney();
  }
  ReloadNew();
}

void PowerUpController::choose(size_t index) {
  for (size_t i = 0; i < Data::_ActivePowerUp.size(); ++i)
    if (Data::_ActivePowerUp[i]) setButtonSprite(i, kOwned);
  // Clearing the whole array before setting one entry keeps the choice to a single power-up.
  Data::_ChoosePowerUp.fill(false);
  Data::_ChoosePowerUp[index] = true;
  setButtonSprite(index, kChosen);
}

// Relies on btnBuy having checked the price and that the power-up is not yet owned.
void PowerUpController::buy(size_t index) {
  Data::_CoinAll -= Data::_PricePowerUp[index];
  Data::_ActivePowerUp[index] = true;
  showPrice(_ListTextPrice[index], "");
  setButtonSprite(index, kOwned);
}

void PowerUpController::btnBack() {
  UIManager::instance->ShowPopupMenu();
  HideNew();
  for (StoreTab* other : fetchOthers())
    if (other) other->HideNew();
  UIManager::instance->HidePopupStore();
}

int32_t PowerUpController::newCount() const { return Data::_SumPower; }

bool PowerUpController::isNew(size_t item) const {
  // The comparison is strict: at a price of 200 the marker needs 201 coins.
  return !Data::_ActivePowerUp[item] && Data::_PricePowerUp[item] < Data::_CoinAll;
}

// LoadNew calls this after drawing this tab's badges, so they stay up. Once _IsShowNew is false, a
// later LoadNew on any tab hides its badges until the flag is set again.
void PowerUpController::afterLoadNew() {
  if (PanelMenuController* menu = PanelMenuController::instance) {
    menu->_IsShowNew = false;
    menu->HideStoreNew();
  }
  if (PannelGameOverController* over = PannelGameOverController::instance) over->HideStoreNew();
}

std::array<StoreTab*, 2> PowerUpController::fetchOthers() {
  Abi = AbilitiesController::instance;
  Uti = UtilitiesController::instance;
  return {Abi, Uti};
}

void PowerUpController::showLooks() {
  // Uses the same bank test as btnBuy, so even an owned power-up cannot be pressed while the coins
  // fall short of its price.
  for (size_t i = 0; i < _ListImageButton.size(); ++i)
    if (_ListImageButton[i]) setInteractable(&_ListImageButton[i]->object(), Data::_CoinAll >= Data::_PricePowerUp[i]);
}
