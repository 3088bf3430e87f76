// The statistics panel and the leaderboard in the game scene: the nine labels
// of a fresh installation, the two tabs switching each other off, the boards'
// rows and the game-over panel's word on where the run went.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/storage/store.h"
#include "engine/ui/label.h"
#include "game/challenges/PanelStatController.h"
#include "game/challenges/TopDistanceController.h"
#include "game/challenges/TopScoreController.h"
#include "game/core/GameController.h"
#include "game/progress/Data.h"
#include "game/ui/UIManager.h"
#include "real_game_scene.h"

namespace {

// Every test starts from the menu of the loaded scene with the start panel out of the way, as a
// player would find it. The tests then click real buttons by object path or call UIManager
// directly, and read the result from labels and from which objects are shown. Runs are faked
// through endRun, which writes the counters itself rather than playing.
class RecordsPanelsTest : public scene_test::RealGameScene {
protected:
  void SetUp() override {
    load();
    UIManager::instance->HidePanelStart();
    UIManager::instance->ShowPopupMenu();
    frames(1);
  }
  std::string text(const std::string& path) { return object(path)->getComponent<engine::Label>()->text; }
  // A run that ends with these counters.
  void endRun(int32_t score, int32_t distance, int32_t coins) {
    // StartGame has to come first because it resets the counters of the run before; values written
    // earlier would be lost.
    GameController::instance->StartGame();
    frames(2);
    // No frame may run between these assignments and OverGame: a physics step during a run works
    // out score and distance afresh from the player's position and would overwrite them.
    Data::_Score1RunCurrent = score;
    Data::_Distance1RunCurrent = distance;
    Data::_CoinCurrent = coins;
    GameController::instance->OverGame();
    frames(1);
  }
};

TEST_F(RecordsPanelsTest, AFreshInstallationShowsTwentyXSevenZerosAndOneLogin) {
  click("UI/Menu/Buttons/Statistics");
  ASSERT_TRUE(shown("UI/Statistics"));
  std::string labels;
  // The labels are joined in list order, each followed by a space, which is why the expected text
  // ends in one. The single 1 is at index 5, the login counted when the game started up.
  for (engine::Label* label : PanelStatController::instance->_ListText) labels += label->text + " ";
  EXPECT_EQ(labels, "20x 0 0 0 0 1 0 0 0 ");
  click("UI/Statistics/Card/Face/Back");
  EXPECT_FALSE(shown("UI/Statistics"));
  EXPECT_TRUE(shown("UI/Menu"));
}

TEST_F(RecordsPanelsTest, StatisticsArePlainDecimalEvenBeyondThirtyTwoBits) {
  // The total is above both 2147483647 and 4294967295. Cut to 32 bits it would read 705032705, so
  // the label shows that the full width reaches the text.
  Data::_DistanceTotal = 5000000001;
  Data::_ScoreMax1Run = 1234567;
  UIManager::instance->ShowPopupPanelStat();
  EXPECT_EQ(PanelStatController::instance->_ListText[6]->text, "5000000001");
  EXPECT_EQ(PanelStatController::instance->_ListText[1]->text, "1234567");
}

TEST_F(RecordsPanelsTest, EachTabSwitchesTheOtherToItsUnselectedLook) {
  click("UI/Menu/Buttons/Leaderboard");
  // Entry 0 is the selected look and entry 1 the unselected one. Both are checked, so a tab
  // showing both looks at once, or neither, counts as neither on nor off.
  const auto on = [](const LeaderboardTab& tab) {
    return tab._ListObjTab[0]->activeSelf() && !tab._ListObjTab[1]->activeSelf();
  };
  const auto off = [](const LeaderboardTab& tab) {
    return !tab._ListObjTab[0]->activeSelf() && tab._ListObjTab[1]->activeSelf();
  };
  EXPECT_TRUE(on(*TopScoreController::instance));
  EXPECT_TRUE(off(*TopDistanceController::instance));
  // Only one tab is clicked, yet both controllers are checked, since the click must also change
  // the tab that was not touched.
  click("UI/Leaderboard/Card/Face/DistanceTab");
  EXPECT_TRUE(off(*TopScoreController::instance));
  EXPECT_TRUE(on(*TopDistanceController::instance));
  click("UI/Leaderboard/Card/Face/ScoreTab");
  EXPECT_TRUE(on(*TopScoreController::instance));
  EXPECT_TRUE(off(*TopDistanceController::instance));
}

// Three runs are chosen so that the two boards order them differently: by score 7000, 6000, 5000
// and by distance 900, 300, 100. The last run, 6000 points over 100 m, is therefore second on one
// board and third on the other.
TEST_F(RecordsPanelsTest, TheBoardsListTheRunsBestFirstAndMarkTheLastOne) {
  UIManager::instance->ShowPopupPanelLeaderboad();
  EXPECT_TRUE(shown("UI/Leaderboard/Card/Face/ScorePage/Empty"));
  endRun(5000, 900, 40);
  EXPECT_EQ(text("UI/GameOver/Card/Face/Leaderboard/Text"), "New best!");
  // Best by score but only second by distance, and the panel still says "New best!".
  endRun(7000, 300, 10);
  EXPECT_EQ(text("UI/GameOver/Card/Face/Leaderboard/Text"), "New best!");
  // Second by score and third by distance: the panel names the score place.
  endRun(6000, 100, 5);
  EXPECT_EQ(text("UI/GameOver/Card/Face/Leaderboard/Text"), "#2 of your top scores");
  UIManager::instance->ShowPopupMenu();
  UIManager::instance->ShowPopupPanelLeaderboad();
  const std::string score = "UI/Leaderboard/Card/Face/ScorePage/";
  EXPECT_FALSE(shown(score + "Empty"));
  EXPECT_EQ(text(score + "Row0/Score") + " " + text(score + "Row1/Score") + " " + text(score + "Row2/Score"),
            "7000 6000 5000");
  // Row 2 is the first run, so its distance and coins must have moved down together with its
  // score. Distance carries an "m", coins stand alone.
  EXPECT_EQ(text(score + "Row2/Distance") + " " + text(score + "Row2/Coins"), "900m 40");
  EXPECT_FALSE(shown(score + "Row3"));
  EXPECT_TRUE(shown(score + "Row1/New"));
  EXPECT_FALSE(shown(score + "Row0/New"));
  click("UI/Leaderboard/Card/Face/DistanceTab");
  const std::string distance = "UI/Leaderboard/Card/Face/DistancePage/";
  EXPECT_EQ(text(distance + "Row0/Distance") + " " + text(distance + "Row1/Distance") + " " +
                text(distance + "Row2/Distance"),
            "900m 300m 100m");
  // The mark follows the run and not the row: the same run is in row 1 on the score page and in
  // row 2 here.
  EXPECT_TRUE(shown(distance + "Row2/New"));
}

TEST_F(RecordsPanelsTest, ARunThatEntersNeitherBoardSaysNothing) {
  // Ten equal runs are enough to fill both boards. The eleventh only ties with them, and a tie
  // wins no place.
  for (int i = 0; i < 10; ++i) endRun(1000, 1000, 1);
  endRun(1000, 1000, 1);
  EXPECT_FALSE(shown("UI/GameOver/Card/Face/Leaderboard"));
  // Ten points miss the score board, but 2000 m beats every 1000 m run, so the distance message
  // appears on its own.
  endRun(10, 2000, 1);
  EXPECT_EQ(text("UI/GameOver/Card/Face/Leaderboard/Text"), "New best distance!");
}

TEST_F(RecordsPanelsTest, ARunGivenUpForTheStoreClaimsNoPlaceOfTheRunBefore) {
  endRun(5000, 900, 40);
  // The place must be visible first; otherwise the final check would pass even if the panel never
  // showed one.
  ASSERT_TRUE(shown("UI/GameOver/Card/Face/Leaderboard"));
  GameController::instance->StartGame();
  frames(2);
  // The store menu leaves the run without OverGame, so this run is never ranked, and the place of
  // the 5000 point run must not linger on the panel.
  GameController::instance->ShowStoreMenu();
  click("UI/Menu/Buttons/Back");  // back to the game-over panel, of the run given up
  EXPECT_TRUE(shown("UI/GameOver"));
  EXPECT_FALSE(shown("UI/GameOver/Card/Face/Leaderboard"));
}

}  // namespace
