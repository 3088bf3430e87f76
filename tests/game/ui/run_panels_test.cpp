// The panels that close a run: the save-me countdown, the game-over summary
// and the menu's badges and way back.
#include <string>

#include "engine/core/game_time.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_bar.h"
#include "game/core/GameController.h"
#include "game/progress/Data.h"
#include "game/ui/PanelMenuController.h"
#include "game/ui/PanelSaveMeController.h"
#include "game/ui/PannelGameOverController.h"
#include "ui_fixture.h"

namespace {

class SaveMeTest : public UiTest {
protected:
  // The countdown is let run out here: no game controller to end a run.
  void SetUp() override {
    // The base SetUp has to come first, as it creates the content folder that build() loads from.
    // The scene it builds with a controller is then replaced by one without.
    UiTest::SetUp();
    build(false);
  }
  PanelSaveMeController& saveMe() const { return *PanelSaveMeController::instance; }
  // Opens the panel in two steps, showing it and then resetting the countdown. Values that a test
  // wants to see at opening, such as the price or the banked gems, must be set before this call.
  void open() {
    UIManager::instance->ShowPanelSaveMe();
    saveMe().Reset();
  }
};

TEST_F(SaveMeTest, OpeningMovesTheRunsGemsIntoTheBank) {
  // The run's 3 gems go into both totals, 2 + 3 = 5 in the bank and 40 + 3 = 43 overall, and the
  // run's own count drops to 0 so that they cannot be added twice.
  Data::_GemAll = 2;
  Data::_GemCurrent = 3;
  Data::_GemTotal = 40;
  saveMe()._GemNumSaveMeCurrent = 2;
  // Left nearly empty, so the full bar expected below must come from the opening.
  saveMe()._ScrollBar->size = 0.1f;
  open();
  EXPECT_EQ(Data::_GemAll, 5);
  EXPECT_EQ(Data::_GemCurrent, 0);
  EXPECT_EQ(Data::_GemTotal, 43);
  EXPECT_FLOAT_EQ(saveMe()._ScrollBar->size, 1.0f);
  // The countdown's starting point is game time, which is why a time scale of 0 holds it.
  EXPECT_FLOAT_EQ(saveMe()._timeCount, engine::Time::time());
  EXPECT_TRUE(saveMe()._isShowSaveMe);
  EXPECT_EQ(text("SaveMe/Card/Face/Revive/Price/Value"), "2");
}

TEST_F(SaveMeTest, CountdownEndsTheRunAfterFiveSecondsOfGameTime) {
  saveMe()._GemNumSaveMeCurrent = 4;
  open();
  seconds(2.5);
  // Half of the five seconds leaves half the bar. One frame is 1/300 of it, about 0.003, so the
  // tolerance allows for a frame or two either way.
  EXPECT_NEAR(saveMe()._ScrollBar->size, 0.5f, 0.01f);
  // 2.5 + 2.4 = 4.9 seconds: the panel is still up and the price still 4.
  seconds(2.4);
  EXPECT_TRUE(saveMe()._isShowSaveMe);
  EXPECT_TRUE(shown(kSaveMe));
  EXPECT_EQ(saveMe()._GemNumSaveMeCurrent, 4);
  seconds(0.2);
  EXPECT_FALSE(saveMe()._isShowSaveMe);
  EXPECT_FALSE(shown(kSaveMe));
  // Running out puts the price back to 1; until then it keeps the value it had on opening.
  EXPECT_EQ(saveMe()._GemNumSaveMeCurrent, 1);
  // The last frame can land beyond five seconds, and the bar must not go negative for it.
  EXPECT_GE(saveMe()._ScrollBar->size, 0.0f);
}

TEST_F(SaveMeTest, FrozenOrStoppedTheCountdownDoesNotRunOut) {
  open();
  seconds(1.0);
  saveMe().Pause(true);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  const float bar = saveMe()._ScrollBar->size;
  // Four times the length of the countdown, all of it at time scale 0.
  seconds(20.0);
  EXPECT_TRUE(saveMe()._isShowSaveMe);
  EXPECT_FLOAT_EQ(saveMe()._ScrollBar->size, bar);
  saveMe().Pause(false);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  // Stopped without ending the run: the panel and the price stay.
  saveMe()._GemNumSaveMeCurrent = 8;
  // No frame runs between the end of the pause and this stop, so the bar must still equal the size
  // noted during the freeze, even after six more seconds at normal speed.
  saveMe().EndShowSaveMe();
  seconds(6.0);
  EXPECT_TRUE(shown(kSaveMe));
  EXPECT_EQ(saveMe()._GemNumSaveMeCurrent, 8);
  EXPECT_FLOAT_EQ(saveMe()._ScrollBar->size, bar);
}

// The badge arrays share one order in both panels: index 0 is the challenges, index 1 the store.
// The labels run score, distance, coins, gems, multiplier.
class GameOverTest : public UiTest {
protected:
  PannelGameOverController& over() const { return *PannelGameOverController::instance; }
  PanelMenuController& menu() const { return *PanelMenuController::instance; }
  std::string label(size_t i) const { return over()._lbText[i]->text; }
  bool storeBadge() const { return over()._imgNew[1]->activeSelf(); }
  bool challengeBadge() const { return over()._imgNew[0]->activeSelf(); }
  bool menuStoreBadge() const { return menu()._ListImgNew[1]->activeSelf(); }
};

TEST_F(GameOverTest, FillsTheRunsNumbersAndBarsAgainstTheBests) {
  const struct {
    int32_t run, best;
    // The share is run / best held between 0 and 1: 50 / 200 = 0.25, 300 / 200 = 1.5 becomes 1,
    // and -25 / 200 becomes 0. A best of 0 gives an empty bar instead of a division by zero.
    float share;
  } bars[] = {{50, 200, 0.25f}, {300, 200, 1.0f}, {-25, 200, 0.0f}, {120, 0, 0.0f}};
  for (const auto& b : bars) {
    SCOPED_TRACE(std::to_string(b.run) + " of " + std::to_string(b.best));
    Data::_Score1RunCurrent = b.run;
    Data::_ScoreMax1Run = b.best;
    Data::_Distance1RunCurrent = b.run;
    Data::_DistanceMax1Run = b.best;
    over().Load();
    EXPECT_FLOAT_EQ(over()._ScrollBar[0]->size, b.share);
    EXPECT_FLOAT_EQ(over()._ScrollBar[1]->size, b.share);
  }
  Data::_Score1RunCurrent = 48210;
  Data::_Distance1RunCurrent = 742;
  Data::_CoinCurrent = 137;
  // A run without gems still shows "0", not an empty label.
  Data::_GemCurrent = 0;
  over().Load();
  EXPECT_EQ(label(0), "48210");
  EXPECT_EQ(label(1), "742m");
  EXPECT_EQ(label(2), "137");
  EXPECT_EQ(label(3), "0");
}

TEST_F(GameOverTest, MultiplierIsTheOneThatScoredTheRun) {
  Data::_Multiplier = 10;
  // With the item in use the label reads 10 + 3 = 13x. The utility alone gives 15x, and when both
  // are on the item's figure stands: they do not add up.
  Data::_ValueAbilities[1] = 3;
  const struct {
    bool item, utility;
    const char* text;
  } cases[] = {{false, false, "10x"}, {false, true, "15x"}, {true, false, "13x"}, {true, true, "13x"}};
  for (const auto& c : cases) {
    GameController::instance->_UseItem._Multiplier = c.item;
    GameController::instance->_UseItem._RunMultiplier = c.utility;
    over().Load();
    EXPECT_EQ(label(4), c.text) << "item " << c.item << ", utility " << c.utility;
  }
}

TEST_F(GameOverTest, ChallengeBadgeFollowsTheUncollectedChallenges) {
  Data::_LegendaryActive[4] = true;
  over().Load();
  EXPECT_TRUE(challengeBadge());
  // The challenge stays active; being collected is enough to clear the badge on the next Load.
  Data::_LegendaryCollect[4] = true;
  over().Load();
  EXPECT_FALSE(challengeBadge());
}

// A bank of 600 coins affords power-up 1 (500): the store has something new.
TEST_F(GameOverTest, StoreBadgeIsLookedAtOnTheFirstAndEveryFifthShowingOnly) {
  Data::_CoinAll = 600;
  over().Load();  // 1st
  EXPECT_TRUE(storeBadge());
  EXPECT_TRUE(menu()._IsShowNew);
  // Lit by hand, so that the sixth showing has something to put out on the menu as well.
  menu()._ListImgNew[1]->setActive(true);
  Data::_CoinAll = 0;  // nothing new any more
  // Showings 2 to 5 keep the first answer although the bank is now empty, because the store is not
  // looked at again until the sixth.
  for (int showing = 2; showing <= 5; ++showing) {
    over().Load();
    EXPECT_TRUE(storeBadge()) << showing;
    EXPECT_TRUE(menu()._IsShowNew) << showing;
  }
  // The 6th showing comes back from the menu, opened at the game-over time scale.
  engine::Time::setTimeScale(0.0f);
  UIManager::instance->ShowPopupMenu();
  // Going back loads the game-over panel once, and that is the sixth showing.
  menu().btnBack();
  EXPECT_FALSE(storeBadge());
  EXPECT_FALSE(menu()._IsShowNew);
  EXPECT_FALSE(menuStoreBadge());
  // The counter starts over at the showing that looks, so the next look comes five showings later,
  // at the eleventh.
  EXPECT_EQ(over().count, 1);
  Data::_CoinAll = 600;
  // The coins are back, but showings 7 to 10 still repeat the answer of the sixth.
  for (int showing = 7; showing <= 10; ++showing) over().Load();
  EXPECT_FALSE(storeBadge());
  over().Load();  // 11th
  EXPECT_TRUE(storeBadge());
}

TEST_F(GameOverTest, MenuBackShowsTheGameOverPanelAgain) {
  engine::Time::setTimeScale(0.0f);  // the game-over screen
  Data::_LegendaryActive[0] = true;
  UIManager::instance->ShowPopupPanelOverGame();
  EXPECT_TRUE(challengeBadge());
  UIManager::instance->ShowPopupMenu();
  // Both values change while the menu covers the panel, so btnBack has to fill it afresh and not
  // just show it again.
  Data::_LegendaryCollect[0] = true;  // collected meanwhile
  Data::_Distance1RunCurrent = 321;
  menu().btnBack();
  EXPECT_TRUE(shown(kGameOver));
  EXPECT_FALSE(shown(kMenu));
  EXPECT_EQ(label(1), "321m");
  EXPECT_FALSE(challengeBadge());
}

TEST_F(GameOverTest, MenuBadgesShowTheirCounts) {
  PanelMenuController& m = menu();
  const struct {
    int32_t legendary, power, abilities, utilities;
    // Gates the store badge alone: the last row has 1 + 2 + 3 = 6 new store items and shows none
    // of them, while its 3 challenges still appear.
    bool showNew;
    bool challengeShown, storeShown;
    const char* challengeCount;
    const char* storeCount;
  } cases[] = {
      {0, 0, 0, 0, true, false, false, "", ""},
      {2, 0, 0, 0, true, true, false, "2", ""},
      {0, 1, 2, 3, true, false, true, "", "6"},
      {3, 1, 2, 3, false, true, false, "3", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.legendary) + " challenges, store " + std::to_string(c.power) + "+" +
                 std::to_string(c.abilities) + "+" + std::to_string(c.utilities) +
                 (c.showNew ? ", store may show" : ", store may not show"));
    Data::_SumLegendary = c.legendary;
    Data::_SumPower = c.power;
    Data::_SumAbititi = c.abilities;
    Data::_SumUniliti = c.utilities;
    m._IsShowNew = c.showNew;
    // Cleared for each row, so a count left by the row before cannot pass for one written now.
    m._ListTextNew[0]->text.clear();
    m._ListTextNew[1]->text.clear();
    m.ShowNew();
    EXPECT_EQ(m._ListImgNew[0]->activeSelf(), c.challengeShown);
    EXPECT_EQ(m._ListImgNew[1]->activeSelf(), c.storeShown);
    EXPECT_EQ(m._ListTextNew[0]->text, c.challengeCount);
    EXPECT_EQ(m._ListTextNew[1]->text, c.storeCount);
  }
}

}  // namespace
