// Placeholder bodies until the run's controllers land; replaced wholesale.
#include "game/ui/UIManager.h"

#include "engine/core/scene_object.h"

void UIManager::awake() { instance = this; }

void UIManager::start() {}

void UIManager::onDestroy() {
  if (instance == this) instance = nullptr;
}

void UIManager::ShowPopupMenu() {}

void UIManager::HidePopupMenu() {}

void UIManager::ShowPopupStore() {}

void UIManager::HidePopupStore() {}

void UIManager::ShowPopupStoreState() {}

void UIManager::HidePopupStoreState() {}

void UIManager::ShowPopupPanelMain() {}

void UIManager::HidePopupPanelMain() {}

void UIManager::ShowPopupPanelStat() {}

void UIManager::HidePopupPanelStat() {}

void UIManager::ShowPopupPanelLeaderboad() {}

void UIManager::HidePopupPaneLeaderboad() {}

void UIManager::ShowPopupPanelChallenges() {}

void UIManager::HidePopupPaneChallenges() {}

void UIManager::ShowPopupPanelOverGame() {}

void UIManager::HidePopupPaneOverGame() {}

void UIManager::ShowPanelSaveMe() {}

void UIManager::HidePaneSaveMe() {}

void UIManager::ShowPanelStart() {}

void UIManager::HidePanelStart() {}

void UIManager::ShowPanelBuyCoin() {}

void UIManager::HidePanelBuyCoin() {}

void UIManager::ShowPanelPause() {}

void UIManager::HidePanelPause() {}

void UIManager::ShowPanelQuitGame() {}

void UIManager::HidePanelQuitGame() {}

void UIManager::StartGame() {}
