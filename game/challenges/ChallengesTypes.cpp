// The challenges, the statistics panel and the leaderboard's tabs.
#include "game/GameTypes.h"

#include "engine/core/type_builder.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_bar.h"
#include "game/challenges/ChallengeController.h"
#include "game/challenges/LeaderboardController.h"
#include "game/challenges/LeaderboardTab.h"
#include "game/challenges/PanelStatController.h"
#include "game/challenges/TopDistanceController.h"
#include "game/challenges/TopScoreController.h"
#include "game/progress/Leaderboard.h"

using engine::TypeRegistry;

namespace {

// The icon, button, highlight and bar arrays are registered whole, and their order is the
// challenge index. Filling one in another order would show a challenge's progress or reward on the
// wrong row.
void registerChallenges(TypeRegistry& registry) {
  // Calling one of the nineteen checks by name redraws its bar, where it has one to draw, and
  // returns the answer, but marks nothing as achieved. Only OverGame and Upgrade do that, and of
  // these two only OverGame saves it. The private helpers are left out, among them check, which
  // does not test its index.
  registry.add<ChallengeController>("ChallengeController")
      .instance(&ChallengeController::instance)
      .field("_Sprite", &ChallengeController::_Sprite)
      .field("_Icon", &ChallengeController::_Icon)
      .field("_imgSumCollect", &ChallengeController::_imgSumCollect)
      .field("_lbSumCollect", &ChallengeController::_lbSumCollect)
      .field("_PopupCongation", &ChallengeController::_PopupCongation)
      .field("_btnCollect", &ChallengeController::_btnCollect)
      .field("_Collect", &ChallengeController::_Collect)
      .field("_ScrollBar", &ChallengeController::_ScrollBar)
      .field("_Pages", &ChallengeController::_Pages)
      .method("MarathonMan", &ChallengeController::MarathonMan)
      .method("Oztraveler", &ChallengeController::Oztraveler)
      .method("BigTime", &ChallengeController::BigTime)
      .method("AroundTheWorld", &ChallengeController::AroundTheWorld)
      .method("RocketChange", &ChallengeController::RocketChange)
      .method("SteadyBankroll", &ChallengeController::SteadyBankroll)
      .method("WellRound", &ChallengeController::WellRound)
      .method("MillionMan", &ChallengeController::MillionMan)
      .method("BreakingAMill", &ChallengeController::BreakingAMill)
      .method("AreYouSerious", &ChallengeController::AreYouSerious)
      .method("Millionaire", &ChallengeController::Millionaire)
      .method("MillionMMarch", &ChallengeController::MillionMMarch)
      .method("OzMastery", &ChallengeController::OzMastery)
      .method("ReallyImpressive", &ChallengeController::ReallyImpressive)
      .method("Miles_1001000", &ChallengeController::Miles_1001000)
      .method("AGreatMan", &ChallengeController::AGreatMan)
      .method("Billionaire", &ChallengeController::Billionaire)
      .method("TrulyPowerful", &ChallengeController::TrulyPowerful)
      .method("Impossible", &ChallengeController::Impossible)
      .method("OverGame", &ChallengeController::OverGame)
      .method("Upgrade", &ChallengeController::Upgrade)
      .method("Load", &ChallengeController::Load)
      .method("ShowIconCollect", &ChallengeController::ShowIconCollect)
      .method("CollectLegendary", &ChallengeController::CollectLegendary)
      .method("HidePopupCongation", &ChallengeController::HidePopupCongation)
      .method("btnBack", &ChallengeController::btnBack)
      .method("ShowPage", &ChallengeController::ShowPage);
}

// The statistics panel and the leaderboard are registered together but share no data: the first
// reads the totals in Data, the second the boards kept by Leaderboard.
void registerStatistics(TypeRegistry& registry) {
  // The labels in "_ListText" go by position: ShowStat writes its nine texts in a fixed order, so
  // the list has to be filled in that same order.
  registry.add<PanelStatController>("PanelStatController")
      .instance(&PanelStatController::instance)
      .field("_ListText", &PanelStatController::_ListText)
      .method("ShowStat", &PanelStatController::ShowStat)
      .method("btnBack", &PanelStatController::btnBack);
  // This type is abstract, since other() has no body, so it gets no instance. It is registered to
  // hold the field and method that the two tabs below share.
  registry.add<LeaderboardTab>("LeaderboardTab")
      .field("_ListObjTab", &LeaderboardTab::_ListObjTab)
      .method("setTab", &LeaderboardTab::setTab);
  // Nothing but the base and the instance is named here, because setTab works for both tabs: it
  // reaches the opposite one through the virtual other(). A field added to LeaderboardTab belongs
  // in the base entry, not in these two.
  registry.add<TopScoreController>("TopScoreController").base<LeaderboardTab>().instance(&TopScoreController::instance);
  registry.add<TopDistanceController>("TopDistanceController")
      .base<LeaderboardTab>()
      .instance(&TopDistanceController::instance);
  // Fills the rows, whereas the tab types above only decide which content is visible. "_objEmpty"
  // holds two entries, the score board's first and the distance board's second, matching the order
  // in which Load uses them.
  registry.add<LeaderboardController>("LeaderboardController")
      .instance(&LeaderboardController::instance)
      .field("_RowsScore", &LeaderboardController::_RowsScore)
      .field("_RowsDistance", &LeaderboardController::_RowsDistance)
      .field("_objEmpty", &LeaderboardController::_objEmpty)
      .method("Load", &LeaderboardController::Load);
}

}  // namespace

// The only function here that can be called from other files. A type added to this folder has to
// be put in one of the two helpers to be registered.
void registerChallengesTypes(TypeRegistry& registry) {
  registerChallenges(registry);
  registerStatistics(registry);
}
