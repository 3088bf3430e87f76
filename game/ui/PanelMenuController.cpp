/*
 * Two counts from Data drive the badges: _SumLegendary for challenges and the sum of three store
 * counters. ShowNew reads them afresh, while the Hide methods only switch a badge's object off and
 * leave its count and _IsShowNew alone.
 */
#include "game/ui/PanelMenuController.h"

#include <string>

#include "engine/core/scene_object.h"
#include "engine/ui/label.h"
#include "game/progress/Data.h"
#include "game/ui/PannelGameOverController.h"
#include "game/ui/UIManager.h"

namespace {

constexpr size_t kChallengeBadge = 0;
constexpr size_t kStoreBadge = 1;

int32_t storeNewCount() { return Data::_SumPower + Data::_SumAbititi + Data::_SumUniliti; }

}  // namespace

void PanelMenuController::awake() { instance = this; }

void PanelMenuController::onDestroy() {
  if (instance == this) instance = nullptr;
}

void PanelMenuController::ShowNew() {
  showBadge(kChallengeBadge, Data::_SumLegendary);
  // The store's badge waits for the game-over panel's say-so (_IsShowNew).
  showBadge(kStoreBadge, _IsShowNew ? storeNewCount() : 0);
}

void PanelMenuController::showBadge(size_t index, int32_t count) {
  const bool on = count > 0;
  if (on) _ListTextNew[index]->text = std::to_string(count);
  _ListImgNew[index]->setActive(on);
}

void PanelMenuController::HideStoreNew() { _ListImgNew[kStoreBadge]->setActive(false); }

void PanelMenuController::HideChallengeNew() { _ListImgNew[kChallengeBadge]->setActive(false); }

void PanelMenuController::btnBack() {
  UIManager::instance->ShowPopupPanelOverGame();
  // Only a count of 0 is passed on. The game-over panel has badge objects of its own, and its Load
  // is what turns the challenge one on.
  if (Data::_SumLegendary == 0) PannelGameOverController::instance->HideChallengeNew();
  UIManager::instance->HidePopupMenu();
}
