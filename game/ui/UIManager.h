#pragma once
// Switches the game's full-screen panels on and off, preparing each major
// one as it is shown. Panels by index in _Popup: 0 menu, 1 store, 2 store
// header, 3 in-run HUD, 4 statistics, 5 leaderboard, 6 challenges, 7 game
// over, 8 save-me countdown, 9 start panel, 10 buy-coin, 11 pause, 12 quit.
#include <array>
#include <cstddef>

#include "engine/core/component.h"

namespace engine {
class Label;
class SceneObject;
}  // namespace engine

class GameController;

class UIManager : public engine::Component {
public:
  static inline UIManager* instance = nullptr;

  engine::Label* _lbCoin = nullptr;
  engine::Label* _lbGem = nullptr;
  std::array<engine::SceneObject*, 13> _Popup{};
  GameController* _gameCOntroller = nullptr;

  void awake() override;
  void start() override;
  void onDestroy() override;

  void ShowPopupMenu();
  void HidePopupMenu();
  void ShowPopupStore();
  void HidePopupStore();
  void ShowPopupStoreState();
  void HidePopupStoreState();
  void ShowPopupPanelMain();
  void HidePopupPanelMain();
  void ShowPopupPanelStat();
  void HidePopupPanelStat();
  void ShowPopupPanelLeaderboad();
  void HidePopupPaneLeaderboad();
  void ShowPopupPanelChallenges();
  void HidePopupPaneChallenges();
  void ShowPopupPanelOverGame();
  void HidePopupPaneOverGame();
  void ShowPanelSaveMe();
  void HidePaneSaveMe();
  void ShowPanelStart();
  void HidePanelStart();
  void ShowPanelBuyCoin();
  void HidePanelBuyCoin();
  void ShowPanelPause();
  void HidePanelPause();
  // Esc, P and the pad's start: the pause panel, and from it (or its
  // Resume button, ResumeGame) back to the run after a 3-2-1 countdown.
  void TogglePanelPause();
  void ResumeGame();
  void ShowPanelQuitGame();
  void HidePanelQuitGame();
  void StartGame();

private:
  // Activates or deactivates the panel at that index of _Popup.
  void show(size_t index, bool on);
  void cancelResume();

  bool buyCoinResumes_ = true;  // the buy-coin panel found the game running
};
