/*
 * Compares the player's saved totals and bests with fixed goals and turns the results into flags,
 * bars, medals and rewards. One index from 0 to 18 ties everything together: the check table, the
 * flags in Data and the arrays of icons, buttons and bars. OverGame and Upgrade set the achieved
 * flags through achieveOpen, Load redraws the panel from Data, and CollectLegendary pays for an
 * achieved challenge. The checks draw their bar as a side effect but leave the flags alone, which
 * is why Load can use them for drawing.
 */
#include "game/challenges/ChallengeController.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/storage/store_transaction.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_bar.h"
#include "game/progress/Data.h"
#include "game/ui/PanelMenuController.h"
#include "game/ui/UIManager.h"

namespace {

// The lifetime challenges a finished run can achieve, in the order a run's
// end looks at them; the ability challenges are looked at by Upgrade.
constexpr size_t kAtRunEnd[] = {0, 2, 4, 5, 7, 8, 9, 10, 11, 13, 14, 16, 18};
// Kept out of the list above because these depend on ability levels, which a purchase changes and
// a run's totals do not.
constexpr size_t kAbilityChallenges[] = {6, 17};
constexpr int32_t kTopLevel = 5;

// The collected medal of each challenge, an index into _Sprite.
constexpr std::array<size_t, ChallengeController::kCount> kCollectedSprite{1, 3, 5, 3, 3, 3, 7, 1, 5, 5,
                                                                           3, 1, 7, 5, 1, 7, 3, 7, 5};

}  // namespace

void ChallengeController::awake() { instance = this; }

void ChallengeController::onDestroy() {
  if (instance == this) instance = nullptr;
}

// With a goal of 2500, a value of 1250 gives 0.5, and 3000 is clamped to 1. The goal must not be
// 0.
float ChallengeController::barSize(int64_t value, int64_t goal) {
  return std::clamp(static_cast<float>(value) / static_cast<float>(goal), 0.0f, 1.0f);
}

bool ChallengeController::reachable(size_t index) { return index != 1 && index != 3 && index != 12 && index != 15; }

void ChallengeController::setBar(size_t index, float size) {
  if (_ScrollBar[index]) _ScrollBar[index]->size = size;
}

// A full bar does not yet mean achieved: with a goal of 2500, exactly 2500 coins fill the bar but
// answer false, and 2501 answers true.
bool ChallengeController::reach(size_t index, int64_t value, int64_t goal) {
  setBar(index, barSize(value, goal));
  return value > goal;  // every goal is "more than"
}

// Here reaching the level is enough, unlike the goals in reach. Levels 5, 5, 5, 5 and 4 checked
// against 5 count four of five: the bar stands at 0.8 and the answer is false.
bool ChallengeController::abilitiesAt(size_t index, int32_t level) {
  const auto& levels = Data::_ValueAbilities;
  const auto count = std::count_if(levels.begin(), levels.end(), [&](int32_t l) { return l >= level; });
  setBar(index, barSize(count, static_cast<int64_t>(levels.size())));
  return count == static_cast<std::ptrdiff_t>(levels.size());
}

// The marathon is 42165, not 42195: the goal the game has always asked.
bool ChallengeController::MarathonMan() { return reach(0, Data::_DistanceTotal, 42165); }
bool ChallengeController::Oztraveler() { return false; }
bool ChallengeController::BigTime() { return reach(2, Data::_ScoreMax1Run, 125000); }
bool ChallengeController::AroundTheWorld() { return false; }
bool ChallengeController::RocketChange() { return reach(4, Data::_CoinTotal, 2500); }
bool ChallengeController::SteadyBankroll() { return reach(5, Data::_CoinTotal, 25000); }
bool ChallengeController::WellRound() { return abilitiesAt(6, 1); }
bool ChallengeController::MillionMan() { return reach(7, Data::_DistanceTotal, 250000); }
bool ChallengeController::BreakingAMill() { return reach(8, Data::_ScoreMax1Run, 1000000); }
bool ChallengeController::AreYouSerious() { return reach(9, Data::_ScoreMax1Run, 5000000); }
bool ChallengeController::Millionaire() { return reach(10, Data::_CoinTotal, 1000000); }
bool ChallengeController::MillionMMarch() { return reach(11, Data::_DistanceTotal, 1000000); }
bool ChallengeController::OzMastery() { return false; }
bool ChallengeController::ReallyImpressive() { return reach(13, Data::_ScoreMax1Run, 25000000); }
bool ChallengeController::Miles_1001000() { return reach(14, Data::_DistanceTotal, 160934000); }
bool ChallengeController::AGreatMan() { return false; }
bool ChallengeController::Billionaire() { return reach(16, Data::_CoinTotal, 10000000); }
bool ChallengeController::TrulyPowerful() { return abilitiesAt(17, kTopLevel); }
bool ChallengeController::Impossible() { return reach(18, Data::_ScoreMax1Run, 100000000); }

bool ChallengeController::check(size_t index) {
  using Check = bool (ChallengeController::*)();
  // The position in this table is the challenge's index, used for the saved flags as well. Moving
  // an entry would tie a player's saved progress to another challenge.
  static constexpr std::array<Check, kCount> kChecks{
      &ChallengeController::MarathonMan,   &ChallengeController::Oztraveler,
      &ChallengeController::BigTime,       &ChallengeController::AroundTheWorld,
      &ChallengeController::RocketChange,  &ChallengeController::SteadyBankroll,
      &ChallengeController::WellRound,     &ChallengeController::MillionMan,
      &ChallengeController::BreakingAMill, &ChallengeController::AreYouSerious,
      &ChallengeController::Millionaire,   &ChallengeController::MillionMMarch,
      &ChallengeController::OzMastery,     &ChallengeController::ReallyImpressive,
      &ChallengeController::Miles_1001000, &ChallengeController::AGreatMan,
      &ChallengeController::Billionaire,   &ChallengeController::TrulyPowerful,
      &ChallengeController::Impossible};
  // The index is not checked here; the callers pass values from the constant lists or from a loop
  // up to kCount.
  return (this->*kChecks[index])();
}

// An achieved challenge is not looked at again, so its bar stays as it was.
void ChallengeController::achieveOpen(std::span<const size_t> indices) {
  for (const size_t i : indices)
    if (!Data::_LegendaryActive[i] && check(i)) Data::_LegendaryActive[i] = true;
}

// Saved once after the whole list, whether or not a new challenge was achieved. The totals in Data
// must already include the finished run when this is called.
void ChallengeController::OverGame() {
  achieveOpen(kAtRunEnd);
  Data::SaveLegendary();
}

void ChallengeController::Upgrade() { achieveOpen(kAbilityChallenges); }

void ChallengeController::showSumCollect() {
  if (!_imgSumCollect) return;
  _imgSumCollect->setActive(Data::_SumLegendary > 0);
  if (Data::_SumLegendary > 0 && _lbSumCollect) _lbSumCollect->text = std::to_string(Data::_SumLegendary);
}

// Switches collect buttons on but none off; CollectLegendary hides the button of the challenge it
// has just paid.
void ChallengeController::Load() {
  showSumCollect();
  if (Data::_SumLegendary > 0)
    for (size_t i = 0; i < kCount; ++i)
      if (Data::_LegendaryActive[i] && !Data::_LegendaryCollect[i] && _btnCollect[i]) _btnCollect[i]->setActive(true);
  // The bars are drawn from the record as it is now, so a game started
  // again shows the progress made before; drawing achieves nothing.
  for (size_t i = 0; i < kCount; ++i) {
    // The checks of these four return false without touching their bars, so there is nothing to
    // draw.
    if (!reachable(i)) continue;
    // The answer of check is dropped on purpose; the call is made for the bar it sets.
    if (Data::_LegendaryActive[i]) setBar(i, 1.0f);
    else check(i);
  }
  for (size_t i = 0; i < kCount; ++i)
    if (Data::_LegendaryCollect[i]) ShowIconCollect(static_cast<int>(i));
}

// Changes only the look, not the record, so Load can call it for medals collected long ago and
// CollectLegendary for a new one. A sprite list too short for the medal's index leaves the icon as
// it is.
void ChallengeController::ShowIconCollect(int index) {
  if (index < 0 || static_cast<size_t>(index) >= kCount) return;
  const size_t i = static_cast<size_t>(index);
  if (_Icon[i] && kCollectedSprite[i] < _Sprite.size()) _Icon[i]->sprite = _Sprite[kCollectedSprite[i]];
  if (_Collect[i]) _Collect[i]->object().setActive(false);
}

void ChallengeController::CollectLegendary(int index) {
  if (index < 0 || static_cast<size_t>(index) >= kCount) return;
  const size_t i = static_cast<size_t>(index);
  // The reward is paid once, and only for an achieved challenge: a second
  // press (or a call from anywhere else) pays nothing.
  if (!Data::_LegendaryActive[i] || Data::_LegendaryCollect[i]) return;
  ShowIconCollect(index);
  {
    // The inner braces end the transaction before the badge, button and popup change. Both the
    // multiplier and the collected flag have to be set and saved inside them, or one could be
    // stored without the other.
    engine::StoreTransaction action;  // the reward and its collection are one action
    Data::_Multiplier += 1;
    Data::SaveMoney();
    Data::_LegendaryCollect[i] = true;
    Data::SaveLegendaryCollect();
  }
  // The count goes down before the badge is redrawn: going from 1 to 0 hides it, going from 3 to 2
  // shows "2".
  Data::_SumLegendary -= 1;
  showSumCollect();
  if (_btnCollect[i]) _btnCollect[i]->setActive(false);
  if (_PopupCongation) _PopupCongation->setActive(true);
}

void ChallengeController::HidePopupCongation() {
  if (_PopupCongation) _PopupCongation->setActive(false);
}

// HideChallengeNew is called only when no reward is left to collect; leaving with one still
// waiting skips it. Without a UIManager that step still runs, and the popups are left alone.
void ChallengeController::btnBack() {
  UIManager* ui = UIManager::instance;
  if (ui) ui->ShowPopupMenu();
  if (Data::_SumLegendary == 0 && PanelMenuController::instance) PanelMenuController::instance->HideChallengeNew();
  if (ui) ui->HidePopupPaneChallenges();
}

// Every page is set, not just the chosen one, so the page shown before goes away. A number with no
// page, such as -1, hides them all.
void ChallengeController::ShowPage(int page) {
  for (size_t p = 0; p < _Pages.size(); ++p)
    if (_Pages[p]) _Pages[p]->setActive(static_cast<int>(p) == page);
}
