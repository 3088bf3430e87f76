// The store: its header, its three tabs, the buy-coin panel's packs, the
// character selection screen and the game scene's characters.
#include "game/GameTypes.h"

#include "engine/audio/audio_source.h"
#include "engine/core/type_builder.h"
#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/store/AbilitiesController.h"
#include "game/store/BuyGoldAppPurchase.h"
#include "game/store/Levels.h"
#include "game/store/PannelStoreStateManager.h"
#include "game/store/PowerUpController.h"
#include "game/store/StoreTab.h"
#include "game/store/UtilitiesController.h"
#include "game/store/VehicleSelection1.h"

using engine::TypeRegistry;

namespace {

// Each string is the name a member is registered under, and the pointer beside it is the member
// itself. The compiler checks only the pointer, so renaming a member in its class breaks the build
// here but leaves the string as it was, and a misspelt string still builds. The two match letter
// for letter throughout, odd spellings included.
void registerTabs(TypeRegistry& registry) {
  // Members the tabs share are registered once, here. The three controllers below name StoreTab as
  // their base and list only what they add.
  registry.add<StoreTab>("StoreTab")
      .field("_ListObjTab", &StoreTab::_ListObjTab)
      .field("_imgNew", &StoreTab::_imgNew)
      .field("_lbNew", &StoreTab::_lbNew)
      .field("_listImgBtnNew", &StoreTab::_listImgBtnNew)
      .method("setTab", &StoreTab::setTab)
      .method("LoadNew", &StoreTab::LoadNew)
      .method("HideNew", &StoreTab::HideNew)
      .method("ReloadNew", &StoreTab::ReloadNew);
  // The address of instance is passed, so what gets registered is the static pointer and not the
  // object it points to. Registration can therefore run while no tab exists yet.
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
  // _ListTextPrice, _ListButton and Uti also occur in other controllers, but each is a separate
  // member of its own class. The class named in the pointer decides which one is meant.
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
  // _MaxNum starts at 9, and btnBuy refuses once a count has reached it: a count of 8 can still
  // grow to 9, a count of 9 cannot. Values given to Power and Abi last only until fetchOthers
  // overwrites both from the other tabs' instance pointers.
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

void registerSelection(TypeRegistry& registry) {
  // selectedVehicle counts from 0 and BikeCount from 1. step() keeps them one apart, so moving to
  // index 3 sets BikeCount to 4; code that writes one by name must write the other too, or the
  // name and price belong to a different character than the camera and bars. The price fields
  // follow the count from 1: Vehicle2Price is the price of index 1, Vehicle6Price that of index 5.
  // inst is set in start(), not in awake(), so it is still null while components wake.
  registry.add<VehicleSelection1>("VehicleSelection1")
      .instance(&VehicleSelection1::inst)
      .field("AdPanel", &VehicleSelection1::AdPanel)
      .field("CoinSelection1", &VehicleSelection1::CoinSelection1)
      .field("CoinSelection2", &VehicleSelection1::CoinSelection2)
      .field("CoinSelection3", &VehicleSelection1::CoinSelection3)
      .field("CoinSelection4", &VehicleSelection1::CoinSelection4)
      .field("CoinSelection5", &VehicleSelection1::CoinSelection5)
      .field("loadingScreen", &VehicleSelection1::loadingScreen)
      .field("leftButton", &VehicleSelection1::leftButton)
      .field("rightButton", &VehicleSelection1::rightButton)
      .field("selectButton", &VehicleSelection1::selectButton)
      .field("buyBtn", &VehicleSelection1::buyBtn)
      .field("totalEarningTxt", &VehicleSelection1::totalEarningTxt)
      .field("unlockDialog", &VehicleSelection1::unlockDialog)
      .field("insuficientCash", &VehicleSelection1::insuficientCash)
      .field("isLocked", &VehicleSelection1::isLocked)
      .field("List", &VehicleSelection1::List)
      .field("Vehicle2Price", &VehicleSelection1::Vehicle2Price)
      .field("Vehicle3Price", &VehicleSelection1::Vehicle3Price)
      .field("Vehicle4Price", &VehicleSelection1::Vehicle4Price)
      .field("Vehicle5Price", &VehicleSelection1::Vehicle5Price)
      .field("Vehicle6Price", &VehicleSelection1::Vehicle6Price)
      .field("selectedVehicle", &VehicleSelection1::selectedVehicle)
      .field("BikeCount", &VehicleSelection1::BikeCount)
      .field("Car_Specs", &VehicleSelection1::Car_Specs)
      .field("Bar1", &VehicleSelection1::Bar1)
      .field("bar2", &VehicleSelection1::bar2)
      .field("bar3", &VehicleSelection1::bar3)
      .field("bar4", &VehicleSelection1::bar4)
      .field("bar5", &VehicleSelection1::bar5)
      .field("click", &VehicleSelection1::click)
      .field("background", &VehicleSelection1::background)
      .field("characterNames", &VehicleSelection1::characterNames)
      .field("nameTxt", &VehicleSelection1::nameTxt)
      .field("priceTxt", &VehicleSelection1::priceTxt)
      .field("unlockTxt", &VehicleSelection1::unlockTxt)
      .method("LeftButton", &VehicleSelection1::LeftButton)
      .method("RightButton", &VehicleSelection1::RightButton)
      .method("BuyButton", &VehicleSelection1::BuyButton)
      .method("yesButton", &VehicleSelection1::yesButton)
      .method("noButton", &VehicleSelection1::noButton)
      .method("OKButton", &VehicleSelection1::OKButton)
      .method("unlockFunction", &VehicleSelection1::unlockFunction)
      .method("NextButton", &VehicleSelection1::NextButton)
      .method("HomeButton", &VehicleSelection1::HomeButton)
      .method("VideoAd", &VehicleSelection1::VideoAd)
      .method("setlbCoin", &VehicleSelection1::setlbCoin);
  // The selection screen hands its choice over through storage and not through a field here:
  // NextButton writes the selected index under Levels::kChosenKey.
  registry.add<Levels>("Levels")
      .instance(&Levels::instance)
      .field("players", &Levels::players)
      .field("player", &Levels::player)
      .method("CheckPlayer", &Levels::CheckPlayer);
}

}  // namespace

// The two helpers above are local to this file, so this is the one entry point for callers
// elsewhere. A type added to neither helper nor this body is not registered by the call.
void registerStoreTypes(TypeRegistry& registry) {
  registerTabs(registry);
  registerSelection(registry);
  // UtilitiesController::btnBuy reaches the header with find(scene()) instead of this instance
  // pointer, and passes the total left after the price is taken off.
  registry.add<PannelStoreStateManager>("PannelStoreStateManager")
      .instance(&PannelStoreStateManager::instance)
      .field("_lbCoin", &PannelStoreStateManager::_lbCoin)
      .field("_lbGem", &PannelStoreStateManager::_lbGem)
      .method("setlbCoin", &PannelStoreStateManager::setlbCoin)
      .method("setlbGem", &PannelStoreStateManager::setlbGem);
  // Only the click method is registered; no field of this type can be reached by name through this
  // entry.
  registry.add<BuyGoldAppPurchase>("BuyGoldAppPurchase")
      .instance(&BuyGoldAppPurchase::instance)
      .method("BuyGoldClick", &BuyGoldAppPurchase::BuyGoldClick);
}
