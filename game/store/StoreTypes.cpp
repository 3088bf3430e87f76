// The store: its header, its three tabs and the buy-coin panel's packs.
#include "game/GameTypes.h"

#include "engine/core/type_builder.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/store/AbilitiesController.h"
#include "game/store/BuyGoldAppPurchase.h"
#include "game/store/PannelStoreStateManager.h"
#include "game/store/PowerUpController.h"
#include "game/store/StoreTab.h"
#include "game/store/UtilitiesController.h"

using engine::TypeRegistry;

namespace {

void registerTabs(TypeRegistry& registry) {
  registry.add<StoreTab>("StoreTab")
      .field("_ListObjTab", &StoreTab::_ListObjTab)
      .field("_imgNew", &StoreTab::_imgNew)
      .field("_lbNew", &StoreTab::_lbNew)
      .field("_listImgBtnNew", &StoreTab::_listImgBtnNew)
      .method("setTab", &StoreTab::setTab)
      .method("LoadNew", &StoreTab::LoadNew)
      .method("HideNew", &StoreTab::HideNew)
      .method("ReloadNew", &StoreTab::ReloadNew);
  registry.add<PowerUpController>("PowerUpController")
      .base<StoreTab>()
      .instance(&PowerUpController::instance)
      .field("_ListPriteButton", &PowerUpController::_ListPriteButton)
      .field("_ListImageButton", &PowerUpController::_ListImageButton)
      .field("_ListTextPrice", &PowerUpController::_ListTextPrice)
      .field("Abi", &PowerUpController::Abi)
      .field("Uti", &PowerUpController::Uti)
      .method("ShowPowerUp", &PowerUpController::ShowPowerUp)
      .method("btnBuy", &PowerUpController::btnBuy)
      .method("btnBack", &PowerUpController::btnBack);
  registry.add<AbilitiesController>("AbilitiesController")
      .base<StoreTab>()
      .instance(&AbilitiesController::instance)
      .field("_ListSpriteAbilities", &AbilitiesController::_ListSpriteAbilities)
      .field("_ListObjImageAbilities", &AbilitiesController::_ListObjImageAbilities)
      .field("_ListTextPrice", &AbilitiesController::_ListTextPrice)
      .field("_ListButton", &AbilitiesController::_ListButton)
      .field("Power", &AbilitiesController::Power)
      .field("Uti", &AbilitiesController::Uti)
      .method("LoadAbilities", &AbilitiesController::LoadAbilities)
      .method("btnUpdate", &AbilitiesController::btnUpdate);
  registry.add<UtilitiesController>("UtilitiesController")
      .base<StoreTab>()
      .instance(&UtilitiesController::instance)
      .field("_ListlbNum", &UtilitiesController::_ListlbNum)
      .field("_ListTextPrice", &UtilitiesController::_ListTextPrice)
      .field("_MaxNum", &UtilitiesController::_MaxNum)
      .field("_ListButton", &UtilitiesController::_ListButton)
      .field("Power", &UtilitiesController::Power)
      .field("Abi", &UtilitiesController::Abi)
      .method("LoadNum", &UtilitiesController::LoadNum)
      .method("btnBuy", &UtilitiesController::btnBuy);
}

}  // namespace

void registerStoreTypes(TypeRegistry& registry) {
  registerTabs(registry);
  registry.add<PannelStoreStateManager>("PannelStoreStateManager")
      .instance(&PannelStoreStateManager::instance)
      .field("_lbCoin", &PannelStoreStateManager::_lbCoin)
      .field("_lbGem", &PannelStoreStateManager::_lbGem)
      .method("setlbCoin", &PannelStoreStateManager::setlbCoin)
      .method("setlbGem", &PannelStoreStateManager::setlbGem);
  registry.add<BuyGoldAppPurchase>("BuyGoldAppPurchase")
      .instance(&BuyGoldAppPurchase::instance)
      .method("BuyGoldClick", &BuyGoldAppPurchase::BuyGoldClick);
}
