/*
 * Load fills the whole panel in one pass from the counters in Data and the items held by the game
 * controller. It then sets the badges, and through PanelMenuController's _IsShowNew flag it also
 * decides whether the menu may show its store badge. The small setters at the end each test their
 * widget for null, so Load can address bars, texts and badges by index alone.
 */
#include "game/ui/PannelGameOverController.h"

#include <algorithm>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_bar.h"
#include "game/core/GameController.h"
#include "game/progress/Data.h"
#include "game/progress/Leaderboard.h"
#include "game/ui/PanelMenuController.h"

namespace {

enum Text : size_t { kScore = 0, kDistance = 1, kCoins = 2, kGems = 3, kMultiplier = 4 };
constexpr size_t kChallengeBadge = 0;
constexpr size_t kStoreBadge = 1;
// The store badge is looked at again on every fifth showing only.
constexpr int32_t kStoreBadgeEvery = 5;

// The run against the best one; a best of 0 (no run finished yet) gives 0.
float share(int32_t run, int32_t best) {
  // The test keeps the division away from a zero best. The clamp limits the bar to its ends: 250
  // against a best of 1000 gives 0.25, 1500 gives a full 1.0, and a negative run gives 0.
  if (best == 0) return 0.0f;
  return std::clamp(static_cast<float>(run) / static_cast<float>(best), 0.0f, 1.0f);
}

}  // namespace

void PannelGameOverController::awake() { instance = this; }

void PannelGameOverController::start() { _GameController = GameController::instance; }

void PannelGameOverController::onDestroy() {
  if (instance == this) instance = nullptr;
}

void PannelGameOverController::Load() {
  // The panel is filled before it is first shown, so before it has started.
  if (!_GameController) _GameController = GameController::instance;
  setBar(0, share(Data::_Score1RunCurrent, Data::_ScoreMax1Run));
  setText(kScore, std::to_string(Data::_Score1RunCurrent));
  // The bar measures the run against the best: the best is written beside it.
  if (_lbBest) _lbBest->text = "BEST " + std::to_string(Data::_ScoreMax1Run);
  setBar(1, share(Data::_Distance1RunCurrent, Data::_DistanceMax1Run));
  setText(kDistance, std::to_string(Data::_Distance1RunCurrent) + "m");
  setText(kCoins, std::to_string(Data::_CoinCurrent));
  setText(kGems, std::to_string(Data::_GemCurrent));
  setText(kMultiplier, std::to_string(runMultiplier()) + "x");

  Data::LoadNumNew();
  showBadge(kChallengeBadge, Data::_SumLegendary > 0);
  if (_lbChallengeNew && Data::_SumLegendary > 0)
    _lbChallengeNew->text = std::to_string(Data::_SumLegendary) +
                            (Data::_SumLegendary == 1 ? " challenge to collect" : " challenges to collect");
  showLeaderboardPlace();
  // The counter steps 0, 1, 2, 3, 4 and back to 0, so loads 1, 6 and 11 look at the store. The
  // loads between leave the badge and the menu's flag as they were.
  if (count == 0) loadStoreBadge();
  count = (count + 1) % kStoreBadgeEvery;
}

// The multiplier that scored the run.
int32_t PannelGameOverController::runMultiplier() const {
  // The item is tested first and wins when both are set. With _Multiplier at 3 and an ability
  // value of 10 the result is 13; with only _RunMultiplier it is 8, with neither 3.
  const UseItem& items = _GameController->_UseItem;
  if (items._Multiplier) return Data::_Multiplier + Data::_ValueAbilities[1];
  if (items._RunMultiplier) return Data::_Multiplier + 5;
  return Data::_Multiplier;
}

void PannelGameOverController::loadStoreBadge() {
  PanelMenuController* menu = PanelMenuController::instance;
  if (Data::_SumPower + Data::_SumAbititi + Data::_SumUniliti > 0) {
    showBadge(kStoreBadge, true);
    menu->_IsShowNew = true;
    return;
  }
  showBadge(kStoreBadge, false);
  // The menu's badge is put out at once, but in the case above only the flag is set: the menu
  // lights its badge at its next ShowNew.
  menu->HideStoreNew();
  menu->_IsShowNew = false;
}

void PannelGameOverController::showLeaderboardPlace() {
  // Places count from 0 and a negative one means no place, so 2 is written as "#3". A place by
  // score hides one by distance, and two negatives leave the text empty, which switches the line
  // off.
  const Leaderboard::Places places = Leaderboard::LastPlaces();
  std::string text;
  if (places.score == 0) text = "New best!";
  else if (places.score > 0) text = "#" + std::to_string(places.score + 1) + " of your top scores";
  else if (places.distance == 0) text = "New best distance!";
  else if (places.distance > 0) text = "#" + std::to_string(places.distance + 1) + " of your longest runs";
  if (_lbLeaderboard) _lbLeaderboard->text = text;
  if (_objLeaderboard) _objLeaderboard->setActive(!text.empty());
}

void PannelGameOverController::HideStoreNew() { showBadge(kStoreBadge, false); }

void PannelGameOverController::HideChallengeNew() { showBadge(kChallengeBadge, false); }

void PannelGameOverController::setBar(size_t i, float size) {
  if (_ScrollBar[i]) _ScrollBar[i]->size = size;
}

void PannelGameOverController::setText(size_t i, const std::string& text) {
  if (_lbText[i]) _lbText[i]->text = text;
}

void PannelGameOverController::showBadge(size_t i, bool on) {
  if (_imgNew[i]) _imgNew[i]->setActive(on);
}
