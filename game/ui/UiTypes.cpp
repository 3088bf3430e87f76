// The panel manager, the HUD and the run's panels.
#include "game/GameTypes.h"

#include "engine/core/type_builder.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_bar.h"
#include "game/core/GameController.h"
#include "game/ui/PanelMainController.h"
#include "game/ui/PanelMenuController.h"
#include "game/ui/PanelSaveMeController.h"
#include "game/ui/PannelGameOverController.h"
#include "game/ui/ResumeCountdown.h"
#include "game/ui/ScreenNotice.h"
#include "game/ui/SettingsPanelController.h"
#include "game/ui/UIManager.h"

using engine::TypeRegistry;

namespace {

// Binds text names to the fields and methods of the UI controllers, so that a caller holding only
// a name, such as the console's "call UIManager.HidePanelStart", can reach them. Each add call
// names a type, and the chain behind it hands over member pointers and the address of the static
// instance pointer. registerUiTypes is the way in from outside and runs the three helpers, which
// share only the registry passed to them. The compiler does not compare a name with the member
// beside it, so renaming a member leaves its string, and the scripts that use it, as they were.
void registerManager(TypeRegistry& registry) {
  // The address of instance is passed, not its value, because awake sets the pointer and onDestroy
  // clears it again. The strings repeat the C++ spelling letter for letter, Leaderboad and the
  // Pane of the Hide methods included, and a script has to spell them the same way. _Popup is
  // registered as one array whose order is that of PanelIndex in UIManager.cpp. show, cancelResume
  // and buyCoinResumes_ are private, so they cannot be named here.
  registry.add<UIManager>("UIManager")
      .instance(&UIManager::instance)
      .field("_lbCoin", &UIManager::_lbCoin)
      .field("_lbGem", &UIManager::_lbGem)
      .field("_Popup", &UIManager::_Popup)
      .field("_gameCOntroller", &UIManager::_gameCOntroller)
      .method("ShowPopupMenu", &UIManager::ShowPopupMenu)
      .method("HidePopupMenu", &UIManager::HidePopupMenu)
      .method("ShowPopupStore", &UIManager::ShowPopupStore)
      .method("HidePopupStore", &UIManager::HidePopupStore)
      .method("ShowPopupStoreState", &UIManager::ShowPopupStoreState)
      .method("HidePopupStoreState", &UIManager::HidePopupStoreState)
      .method("ShowPopupPanelMain", &UIManager::ShowPopupPanelMain)
      .method("HidePopupPanelMain", &UIManager::HidePopupPanelMain)
      .method("ShowPopupPanelStat", &UIManager::ShowPopupPanelStat)
      .method("HidePopupPanelStat", &UIManager::HidePopupPanelStat)
      .method("ShowPopupPanelLeaderboad", &UIManager::ShowPopupPanelLeaderboad)
      .method("HidePopupPaneLeaderboad", &UIManager::HidePopupPaneLeaderboad)
      .method("ShowPopupPanelChallenges", &UIManager::ShowPopupPanelChallenges)
      .method("HidePopupPaneChallenges", &UIManager::HidePopupPaneChallenges)
      .method("ShowPopupPanelOverGame", &UIManager::ShowPopupPanelOverGame)
      .method("HidePopupPaneOverGame", &UIManager::HidePopupPaneOverGame)
      .method("ShowPanelSaveMe", &UIManager::ShowPanelSaveMe)
      .method("HidePaneSaveMe", &UIManager::HidePaneSaveMe)
      .method("ShowPanelStart", &UIManager::ShowPanelStart)
      .method("HidePanelStart", &UIManager::HidePanelStart)
      .method("ShowPanelBuyCoin", &UIManager::ShowPanelBuyCoin)
      .method("HidePanelBuyCoin", &UIManager::HidePanelBuyCoin)
      .method("ShowPanelPause", &UIManager::ShowPanelPause)
      .method("HidePanelPause", &UIManager::HidePanelPause)
      .method("TogglePanelPause", &UIManager::TogglePanelPause)
      .method("ResumeGame", &UIManager::ResumeGame)
      .method("ShowPanelQuitGame", &UIManager::ShowPanelQuitGame)
      .method("HidePanelQuitGame", &UIManager::HidePanelQuitGame)
      .method("StartGame", &UIManager::StartGame);
}

// Kept apart from registerPanels because this controller belongs to the HUD, which
// UIManager::StartGame turns on while it turns the other panels off.
void registerHud(TypeRegistry& registry) {
  registry.add<PanelMainController>("PanelMainController")
      .instance(&PanelMainController::instance)
      .field("_PowerUpIcon", &PanelMainController::_PowerUpIcon)
      .field("_ListSpritePower", &PanelMainController::_ListSpritePower)
      .field("_lbScore", &PanelMainController::_lbScore)
      .field("_lbDestanceNoti", &PanelMainController::_lbDestanceNoti)
      .field("_lbCoin", &PanelMainController::_lbCoin)
      .method("ShowScore", &PanelMainController::ShowScore)
      .method("ShowCoin", &PanelMainController::ShowCoin)
      .method("LoadPowerIcon", &PanelMainController::LoadPowerIcon)
      .method("ShowDistanceNoti", &PanelMainController::ShowDistanceNoti)
      .method("distanceText", &PanelMainController::distanceText);
}

// One chain for each controller, each ended by its own semicolon. A field or method added after
// that semicolon would need a chain of its own.
void registerPanels(TypeRegistry& registry) {
  // Pause takes an argument: UIManager passes true when the buy-coin panel opens and false when it
  // closes, the latter only if the game was running when it opened. A caller by name has to supply
  // that value as well.
  registry.add<PanelSaveMeController>("PanelSaveMeController")
      .instance(&PanelSaveMeController::instance)
      .field("_GemNumSaveMeCurrent", &PanelSaveMeController::_GemNumSaveMeCurrent)
      .field("_timeSaveMe", &PanelSaveMeController::_timeSaveMe)
      .field("_timeCount", &PanelSaveMeController::_timeCount)
      .field("_ScrollBar", &PanelSaveMeController::_ScrollBar)
      .field("_GameController", &PanelSaveMeController::_GameController)
      .field("_UIManager", &PanelSaveMeController::_UIManager)
      .field("_isShowSaveMe", &PanelSaveMeController::_isShowSaveMe)
      .field("_lbGemPrice", &PanelSaveMeController::_lbGemPrice)
      .method("Reset", &PanelSaveMeController::Reset)
      .method("EndShowSaveMe", &PanelSaveMeController::EndShowSaveMe)
      .method("Pause", &PanelSaveMeController::Pause);
  // The registered name keeps the double n of the class. UIManager::ShowPopupPanelOverGame calls
  // Load before it activates the panel, so a script that wants the same first picture should go
  // through UIManager and not call Load after showing.
  registry.add<PannelGameOverController>("PannelGameOverController")
      .instance(&PannelGameOverController::instance)
      .field("_ScrollBar", &PannelGameOverController::_ScrollBar)
      .field("_lbText", &PannelGameOverController::_lbText)
      .field("_imgNew", &PannelGameOverController::_imgNew)
      .field("_GameController", &PannelGameOverController::_GameController)
      .field("count", &PannelGameOverController::count)
      .field("_lbBest", &PannelGameOverController::_lbBest)
      .field("_lbChallengeNew", &PannelGameOverController::_lbChallengeNew)
      .field("_objLeaderboard", &PannelGameOverController::_objLeaderboard)
      .field("_lbLeaderboard", &PannelGameOverController::_lbLeaderboard)
      .method("Load", &PannelGameOverController::Load)
      .method("HideStoreNew", &PannelGameOverController::HideStoreNew)
      .method("HideChallengeNew", &PannelGameOverController::HideChallengeNew);
  // HideStoreNew and HideChallengeNew are also registered for PannelGameOverController. The type
  // name in front keeps them apart, so the same method name can stand under both.
  registry.add<PanelMenuController>("PanelMenuController")
      .instance(&PanelMenuController::instance)
      .field("_IsShowNew", &PanelMenuController::_IsShowNew)
      .field("_ListImgNew", &PanelMenuController::_ListImgNew)
      .field("_ListTextNew", &PanelMenuController::_ListTextNew)
      .method("ShowNew", &PanelMenuController::ShowNew)
      .method("HideStoreNew", &PanelMenuController::HideStoreNew)
      .method("HideChallengeNew", &PanelMenuController::HideChallengeNew)
      .method("btnBack", &PanelMenuController::btnBack);
  // UIManager works the countdown through these methods: ResumeGame hides the pause panel and then
  // calls Begin, cancelResume calls Cancel, and isCounting tells ShowPanelPause not to toggle the
  // pause a second time. Calling Begin by name skips the hiding of the pause panel that ResumeGame
  // does first.
  registry.add<ResumeCountdown>("ResumeCountdown")
      .instance(&ResumeCountdown::instance)
      .field("_lbCount", &ResumeCountdown::_lbCount)
      .method("Begin", &ResumeCountdown::Begin)
      .method("Cancel", &ResumeCountdown::Cancel)
      .method("isCounting", &ResumeCountdown::isCounting)
      .method("shownNumber", &ResumeCountdown::shownNumber);
  // The fields are the panel and its widgets, not the settings themselves, so writing to a label
  // or bar by name is not the same as changing a setting. The changes go through the methods,
  // which take no arguments and so can be called by name alone. setTilt, changed and apply are
  // private and cannot be listed; the static kTiltStep and frameCapText are left out.
  registry.add<SettingsPanelController>("SettingsPanelController")
      .instance(&SettingsPanelController::instance)
      .field("_Panel", &SettingsPanelController::_Panel)
      .field("_lbMusic", &SettingsPanelController::_lbMusic)
      .field("_lbSound", &SettingsPanelController::_lbSound)
      .field("_lbSensitivity", &SettingsPanelController::_lbSensitivity)
      .field("_barSensitivity", &SettingsPanelController::_barSensitivity)
      .field("_lbDeadZone", &SettingsPanelController::_lbDeadZone)
      .field("_barDeadZone", &SettingsPanelController::_barDeadZone)
      .field("_lbReducedMotion", &SettingsPanelController::_lbReducedMotion)
      .field("_lbColourSafe", &SettingsPanelController::_lbColourSafe)
      .field("_lbFrameCap", &SettingsPanelController::_lbFrameCap)
      .field("_lbDebugLog", &SettingsPanelController::_lbDebugLog)
      .method("Show", &SettingsPanelController::Show)
      .method("Hide", &SettingsPanelController::Hide)
      .method("ToggleMusic", &SettingsPanelController::ToggleMusic)
      .method("ToggleSound", &SettingsPanelController::ToggleSound)
      .method("SensitivityDown", &SettingsPanelController::SensitivityDown)
      .method("SensitivityUp", &SettingsPanelController::SensitivityUp)
      .method("DeadZoneDown", &SettingsPanelController::DeadZoneDown)
      .method("DeadZoneUp", &SettingsPanelController::DeadZoneUp)
      .method("Calibrate", &SettingsPanelController::Calibrate)
      .method("ToggleReducedMotion", &SettingsPanelController::ToggleReducedMotion)
      .method("ToggleColourSafe", &SettingsPanelController::ToggleColourSafe)
      .method("NextFrameCap", &SettingsPanelController::NextFrameCap)
      .method("ToggleDebugLog", &SettingsPanelController::ToggleDebugLog);
  // isShowing answers whether a notice is up, so a caller need not work it out from the label's
  // text.
  registry.add<ScreenNotice>("ScreenNotice")
      .instance(&ScreenNotice::instance)
      .field("_lbNotice", &ScreenNotice::_lbNotice)
      .method("isShowing", &ScreenNotice::isShowing);
}

}  // namespace

// Has to stay outside the unnamed namespace: the helpers above are visible in this source file
// only, and this function is what other code can link to. A new UI type is reachable by name only
// once a chain for it stands in a helper that is called here.
void registerUiTypes(TypeRegistry& registry) {
  registerManager(registry);
  registerHud(registry);
  registerPanels(registry);
}
