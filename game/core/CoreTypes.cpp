// The run state, the run's items and the game controller.
#include "game/GameTypes.h"

#include "engine/core/scene_object.h"
#include "engine/core/type_builder.h"
#include "engine/ui/label.h"
#include "game/audio/SoundControler.h"
#include "game/camera/CameraController1.h"
#include "game/core/GameController.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/EnemyLeftController.h"
#include "game/pickups/PanelItemScipts.h"
#include "game/player/PlayerControler.h"
#include "game/track/ElementsGenerator.h"
#include "game/track/PatchesRandomizer.h"
#include "game/ui/PanelMainController.h"
#include "game/ui/UIManager.h"

using engine::TypeRegistry;

namespace {

// Ties each string name to a member pointer in one chained call per type. Renaming a member
// without changing its pointer here stops the build, but a string that no longer matches its
// member still compiles, so change the two together. GameState and UseItem come ahead of
// GameController, which holds one of each by value.
void registerCore(TypeRegistry& registry) {
  // The three flags are separate: a pause sets _GamePause and leaves _GameActive true, while a
  // death clears _GameActive and sets _IsDie without touching _GamePause.
  registry.add<GameState>("GameState")
      .field("_GameActive", &GameState::_GameActive)
      .field("_IsDie", &GameState::_IsDie)
      .field("_GamePause", &GameState::_GamePause);
  // StartGame replaces the whole struct with a fresh UseItem, so values set here do not carry over
  // into the next run. It then sets _PowerUpIndex to the last chosen power-up: with entries 0 and
  // 2 chosen, it ends at 2.
  registry.add<UseItem>("UseItem")
      .field("_Multiplier", &UseItem::_Multiplier)
      .field("_CoinMeter", &UseItem::_CoinMeter)
      .field("_DoubleCoin", &UseItem::_DoubleCoin)
      .field("_PowerUp", &UseItem::_PowerUp)
      .field("_MegaHeadStart", &UseItem::_MegaHeadStart)
      .field("_HeadStart", &UseItem::_HeadStart)
      .field("_StubleProof", &UseItem::_StubleProof)
      .field("_ShowPickups", &UseItem::_ShowPickups)
      .field("_RunMultiplier", &UseItem::_RunMultiplier)
      .field("_PowerUpIndex", &UseItem::_PowerUpIndex);
  // The address of the static instance pointer is passed, not its value, because awake sets that
  // pointer and onDestroy clears it. Values given to the controller fields that start() fills,
  // such as _UIManager, are overwritten there, and StartGame does the same to _PlayerController.
  // The panels, _lbCoin and _CameraPathStart are not assigned by GameController itself, so they
  // stay null unless set from outside. Of the methods, collidedWithObstacle and ShowSaveMe take
  // the kind of death as an int; the others take no argument.
  registry.add<GameController>("GameController")
      .instance(&GameController::instance)
      .field("count", &GameController::count)
      .field("ExitPannel", &GameController::ExitPannel)
      .field("_lbCoin", &GameController::_lbCoin)
      .field("_GameState", &GameController::_GameState)
      .field("adPanel", &GameController::adPanel)
      .field("characterSelection", &GameController::characterSelection)
      .field("loadingScreen", &GameController::loadingScreen)
      .field("_PanelItem", &GameController::_PanelItem)
      .field("_CameraPathStart", &GameController::_CameraPathStart)
      .field("_PlayerController", &GameController::_PlayerController)
      .field("_PatchesRandom", &GameController::_PatchesRandom)
      .field("_UIManager", &GameController::_UIManager)
      .field("_PanelItemScript", &GameController::_PanelItemScript)
      .field("_PanelMainController", &GameController::_PanelMainController)
      .field("_ElementsGenerator", &GameController::_ElementsGenerator)
      .field("_CameraController", &GameController::_CameraController)
      .field("_EnemyStartGame", &GameController::_EnemyStartGame)
      .field("cameraMainActive", &GameController::cameraMainActive)
      .field("_EnemyController", &GameController::_EnemyController)
      .field("_SoundController", &GameController::_SoundController)
      .field("_UseItem", &GameController::_UseItem)
      .field("_distanceNoti", &GameController::_distanceNoti)
      .method("isGamePaused", &GameController::isGamePaused)
      .method("collidedWithObstacle", &GameController::collidedWithObstacle)
      .method("ShowSaveMe", &GameController::ShowSaveMe)
      .method("PauseGame", &GameController::PauseGame)
      .method("OverGame", &GameController::OverGame)
      .method("StartGame", &GameController::StartGame)
      .method("SaveMe", &GameController::SaveMe)
      .method("SaveLife", &GameController::SaveLife)
      .method("VideoAd", &GameController::VideoAd)
      .method("ViewAds", &GameController::ViewAds)
      .method("ShowRewardedAds", &GameController::ShowRewardedAds)
      .method("ShowStoreMenu", &GameController::ShowStoreMenu)
      .method("QuitApp", &GameController::QuitApp)
      .method("ExitGame", &GameController::ExitGame)
      .method("MoreApp", &GameController::MoreApp)
      .method("PrivacyLink", &GameController::PrivacyLink)
      .method("CharacterSelection", &GameController::CharacterSelection)
      .method("HitAnemyDown", &GameController::HitAnemyDown)
      .method("HitAnemyUp", &GameController::HitAnemyUp);
}

}  // namespace

// Gives other source files a way in, since registerCore has internal linkage.
void registerCoreTypes(TypeRegistry& registry) { registerCore(registry); }
