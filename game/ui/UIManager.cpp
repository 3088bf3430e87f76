#include "game/ui/UIManager.h"

#include <string>

#include "engine/ads/ads.h"
#include "engine/animation/animator.h"
#include "engine/core/game_time.h"
#include "engine/core/scene_object.h"
#include "engine/ui/label.h"
#include "game/challenges/ChallengeController.h"
#include "game/challenges/LeaderboardController.h"
#include "game/challenges/PanelStatController.h"
#include "game/core/GameController.h"
#include "game/progress/Data.h"
#include "game/store/AbilitiesController.h"
#include "game/store/PowerUpController.h"
#include "game/store/UtilitiesController.h"
#include "game/ui/PanelMenuController.h"
#include "game/ui/PanelSaveMeController.h"
#include "game/ui/PannelGameOverController.h"
#include "game/ui/ResumeCountdown.h"

namespace {

// Indices into _Popup, as the scene lists the panels.
enum PanelIndex : size_t {
  kMenu = 0,
  kStore = 1,
  kStoreHeader = 2,
  kHud = 3,
  kStatistics = 4,
  kLeaderboard = 5,
  kChallenges = 6,
  kGameOver = 7,
  kSaveMe = 8,
  kStart = 9,
  kBuyCoin = 10,
  kPause = 11,
  kQuitGame = 12,
};

}  // namespace

void UIManager::awake() { instance = this; }

void UIManager::start() {
  _gameCOntroller = GameController::instance;
  // The HUD only shows during a run; StartGame brings it back.
  show(kHud, false);
}

void UIManager::onDestroy() {
  if (instance == this) instance = nullptr;
}

void UIManager::show(size_t index, bool on) {
  if (engine::SceneObject* panel = _Popup[index]) panel->setActive(on);
}

void UIManager::ShowPopupMenu() {
  // The banks as stored, which already hold the last run's coins and gems.
  Data::LoadMoney();
  if (_lbCoin) _lbCoin->text = std::to_string(Data::_CoinAll);
  if (_lbGem) _lbGem->text = std::to_string(Data::_GemAll);
  show(kMenu, true);
  if (PanelMenuController::instance) PanelMenuController::instance->ShowNew();
  for (size_t i : {kHud, kStore, kLeaderboard, kStatistics}) show(i, false);
  show(kStoreHeader, true);
  show(kChallenges, false);
  show(kGameOver, false);
  HidePanelQuitGame();
  cancelResume();
  // Flips the pause: after a game over (time scale 0) the menu runs again.
  HidePanelPause();
}

void UIManager::HidePopupMenu() { show(kMenu, false); }

void UIManager::ShowPopupStore() {
  show(kHud, false);
  show(kMenu, false);
  show(kGameOver, false);
  show(kStoreHeader, true);
  show(kStore, true);
  // The power-up tab comes last: it is the one that spends the menu's
  // permission to show the badges, so all three show them once.
  if (AbilitiesController::instance) AbilitiesController::instance->LoadNew();
  if (UtilitiesController::instance) UtilitiesController::instance->LoadNew();
  if (PowerUpController::instance) {
    PowerUpController::instance->LoadNew();
    PowerUpController::instance->setTab(true);
  }
}

void UIManager::HidePopupStore() { show(kStore, false); }

void UIManager::ShowPopupStoreState() { show(kStoreHeader, true); }

void UIManager::HidePopupStoreState() { show(kStoreHeader, false); }

void UIManager::ShowPopupPanelMain() { show(kHud, true); }

void UIManager::HidePopupPanelMain() { show(kHud, false); }

void UIManager::ShowPopupPanelStat() {
  show(kMenu, false);
  show(kStatistics, true);
  if (PanelStatController::instance) PanelStatController::instance->ShowStat();
}

void UIManager::HidePopupPanelStat() { show(kStatistics, false); }

void UIManager::ShowPopupPanelLeaderboad() {
  show(kMenu, false);
  show(kLeaderboard, true);
  if (LeaderboardController::instance) LeaderboardController::instance->Load();
}

void UIManager::HidePopupPaneLeaderboad() { show(kLeaderboard, false); }

void UIManager::ShowPopupPanelChallenges() {
  show(kMenu, false);
  show(kChallenges, true);
  if (ChallengeController::instance) ChallengeController::instance->Load();
}

void UIManager::HidePopupPaneChallenges() { show(kChallenges, false); }

void UIManager::ShowPopupPanelOverGame() {
  show(kMenu, false);
  // Filled before it shows, so its first picture is already the run's.
  if (PannelGameOverController::instance) PannelGameOverController::instance->Load();
  show(kGameOver, true);
}

void UIManager::HidePopupPaneOverGame() { show(kGameOver, false); }

void UIManager::ShowPanelSaveMe() { show(kSaveMe, true); }

void UIManager::HidePaneSaveMe() { show(kSaveMe, false); }

void UIManager::ShowPanelStart() {
  show(kStart, true);
  // From its first pose every time, however far the last showing got.
  if (auto* animator = _Popup[kStart] ? _Popup[kStart]->getComponent<engine::Animator>() : nullptr) {
    animator->rebind();
    animator->play("PanelStartIn");
  }
}

void UIManager::HidePanelStart() { show(kStart, false); }

void UIManager::ShowPanelBuyCoin() {
  // Opened from the store after a game over the game already stands still,
  // and closing the panel must leave it so: the menu is what sets it going.
  if (!_Popup[kBuyCoin] || !_Popup[kBuyCoin]->activeSelf()) buyCoinResumes_ = engine::Time::timeScale() != 0.0f;
  show(kBuyCoin, true);
  // The save-me countdown must not run out while the player reads the offer.
  if (PanelSaveMeController::instance) PanelSaveMeController::instance->Pause(true);
}

void UIManager::HidePanelBuyCoin() {
  show(kBuyCoin, false);
  if (buyCoinResumes_ && PanelSaveMeController::instance) PanelSaveMeController::instance->Pause(false);
}

void UIManager::ShowPanelPause() {
  // During the resume countdown the game is still paused: toggling it here
  // would set the run going under the panel.
  if (ResumeCountdown::instance && ResumeCountdown::instance->isCounting()) {
    cancelResume();
    show(kPause, true);
    return;
  }
  _gameCOntroller->PauseGame();
  show(kPause, true);
}

void UIManager::HidePanelPause() {
  _gameCOntroller->PauseGame();
  show(kPause, false);
}

// Esc, P and the pad's start button: the pause panel during a run, and
// back to the run from it. Outside a run (menu, game over) they do nothing.
void UIManager::TogglePanelPause() {
  // Under an advertisement the keys are not the player's to resume with:
  // the run would go on unseen.
  if (engine::Ads::isOverlayUp()) return;
  const GameController* game = _gameCOntroller ? _gameCOntroller : GameController::instance;
  if (!game || !game->_GameState._GameActive || game->_GameState._IsDie) return;
  const bool counting = ResumeCountdown::instance && ResumeCountdown::instance->isCounting();
  if (!counting && _Popup[kPause] && _Popup[kPause]->activeSelf()) ResumeGame();
  else ShowPanelPause();  // during the countdown: back to the panel, still paused
}

void UIManager::ResumeGame() {
  ResumeCountdown* countdown = ResumeCountdown::instance;
  if (!countdown) return HidePanelPause();
  show(kPause, false);
  countdown->Begin();  // it resumes the game when it has counted down
}

void UIManager::cancelResume() {
  if (ResumeCountdown::instance) ResumeCountdown::instance->Cancel();
}

void UIManager::ShowPanelQuitGame() { show(kQuitGame, true); }

void UIManager::HidePanelQuitGame() { show(kQuitGame, false); }

void UIManager::StartGame() {
  cancelResume();
  for (size_t i : {kMenu, kStore, kLeaderboard, kStatistics, kStoreHeader, kChallenges, kGameOver, kStart})
    show(i, false);
  show(kHud, true);
}
