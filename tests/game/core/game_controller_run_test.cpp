// A run from its start: the state it sets up, the distance and score of
// every physics step, the distance notices, the end of the head starts and
// of the opening camera flight.
#include <cstdint>
#include <limits>

#include "game_scene_fixture.h"

namespace game_test {
namespace {

using Limits = std::numeric_limits<int32_t>;

// Most tests place the player's root at an x position, run one physics step and compare the
// counters. Distance is a quarter of x, cut to a whole number, so x = 400 stands for 100 m.
class GameRunTest : public GameSceneTest {};

TEST_F(GameRunTest, StartingUpKeepsTheScreenAwakeCountsTheLoginAndHidesThePanels) {
  EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::kNeverSleep);
  EXPECT_EQ(Data::_LoginTotal, 1);
  // Clearing the value in memory and loading it again shows that the login reached the store and
  // was not just counted.
  Data::_LoginTotal = 0;
  Data::LoadTotalRun();
  EXPECT_EQ(Data::_LoginTotal, 1);  // saved at once
  EXPECT_FALSE(exitPanel_->activeSelf());
  EXPECT_FALSE(adPanel_->activeSelf());
  EXPECT_FALSE(camera_->enabled());
  // Until the first StartGame the state is inactive, dead and paused all at once.
  const GameState& s = game_->_GameState;
  EXPECT_FALSE(s._GameActive);
  EXPECT_TRUE(s._IsDie);
  EXPECT_TRUE(s._GamePause);
}

TEST_F(GameRunTest, StartGameSetsUpAFreshRun) {
  // Flags 0, 2 and 3 are set, and the index ends up at 3 because the last one chosen wins. This
  // and the lines below leave remains of an earlier run, so that each reset shows.
  Data::_ChoosePowerUp = {true, false, true, true, false};
  engine::Time::setTimeScale(0);  // as after a game over
  game_->_UseItem._HeadStart = true;
  game_->_distanceNoti = 3000;
  saveMe_->_GemNumSaveMeCurrent = 8;
  Data::_CoinCurrent = 42;  // the last run's coins go with the reset
  exitPanel_->setActive(true);
  game_->StartGame();

  const GameState& s = game_->_GameState;
  EXPECT_TRUE(s._GameActive);
  EXPECT_FALSE(s._IsDie);
  EXPECT_FALSE(s._GamePause);
  EXPECT_FALSE(game_->_UseItem._HeadStart);
  EXPECT_EQ(game_->_UseItem._PowerUpIndex, 3);  // the last chosen power-up
  EXPECT_EQ(game_->_distanceNoti, 500);
  EXPECT_EQ(saveMe_->_GemNumSaveMeCurrent, 1);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(Data::_CoinCurrent, 0);
  EXPECT_EQ(coinLabel_->text, "0");
  EXPECT_EQ(game_->_PlayerController, player_);
  EXPECT_EQ(game_->_PanelMainController, hud_);
  EXPECT_FALSE(exitPanel_->activeSelf());
  EXPECT_FALSE(path0_->activeSelf());
  EXPECT_TRUE(path1_->activeSelf());
  EXPECT_TRUE(flight_->isPlaying());
  // The run's own camera stays off while the opening flight plays; the last test follows the
  // handover.
  EXPECT_FALSE(game_->cameraMainActive);
  EXPECT_FALSE(camera_->enabled());
}

// The score is a factor times a sum: 5 per coin, 2 per metre, 1000 per gem, and 2500 and 3000 for
// one of each bonus. The factor is 10, plus the level of ability 1 with the multiplier item, or
// plus 5 with the run multiplier. For "every weight" that is 10 * 7735 = 77350; the level of 3
// changes nothing there because no item is active.
TEST_F(GameRunTest, DistanceAndScoreOfAPhysicsStep) {
  enum Item { Plain, MultiplierItem, RunMultiplier };
  struct Case {
    const char* what;
    float rootX;
    Item item;
    int32_t ability1, coins, gems, bonuses, scoreBonuses;
    int32_t distance, score;
  };
  // The edge cases: -106 / 4 is -26.5 and gives -26, not -27. Three million gems make 30000000000
  // points, far above the 32-bit top of 2147483647, and -1e10 / 4 lies below the bottom, so both
  // results must stop at the limit instead of wrapping round.
  const Case cases[] = {
      {"standing at the start", -106, Plain, 0, 0, 0, 0, 0, -26, -520},
      {"at the start line", -100, Plain, 0, 0, 0, 0, 0, -25, -500},
      {"truncated toward zero", 2007.9f, Plain, 0, 0, 0, 0, 0, 501, 10020},
      {"every weight", 400, Plain, 3, 7, 2, 1, 1, 100, 10 * (35 + 200 + 2000 + 2500 + 3000)},
      {"multiplier item adds ability 1", 400, MultiplierItem, 3, 7, 0, 0, 0, 100, 13 * (35 + 200)},
      {"multiplier item at level 0", 400, MultiplierItem, 0, 7, 0, 0, 0, 100, 10 * (35 + 200)},
      {"run multiplier adds 5", 400, RunMultiplier, 3, 7, 0, 0, 0, 100, 15 * (35 + 200)},
      {"a score past the range stays at its top", 400, Plain, 0, Limits::max(), 0, 0, 0, 100, Limits::max()},
      {"gems past the range", 0, Plain, 0, 0, 3000000, 0, 0, 0, Limits::max()},
      {"far behind stays at the bottom", -1e10f, Plain, 0, 0, 0, 0, 0, Limits::min(), Limits::min()},
  };
  game_->StartGame();
  // One run serves all cases. Every input is written again on each pass, and the distance comes
  // from the current position and not from a sum of steps, so going back from 2007.9 to 400 simply
  // gives 100.
  for (const Case& c : cases) {
    game_->_UseItem._Multiplier = c.item == MultiplierItem;
    game_->_UseItem._RunMultiplier = c.item == RunMultiplier;
    Data::_ValueAbilities[1] = c.ability1;
    Data::_CoinCurrent = c.coins;
    Data::_GemCurrent = c.gems;
    Data::_ItemBonusCurrent = c.bonuses;
    Data::_ItemBonusScoreCurrent = c.scoreBonuses;
    putRootAt(c.rootX);
    steps(1);
    EXPECT_EQ(Data::_Distance1RunCurrent, c.distance) << c.what;
    EXPECT_EQ(Data::_Score1RunCurrent, c.score) << c.what;
  }
}

TEST_F(GameRunTest, NothingIsScoredOutsideARun) {
  // At 4000 a running game would show 1000 m; before StartGame it must stay 0.
  putRootAt(4000);
  steps(3);
  EXPECT_EQ(Data::_Distance1RunCurrent, 0);
  startRun(4000);
  EXPECT_EQ(Data::_Distance1RunCurrent, 1000);
  game_->collidedWithObstacle(1);
  // Would be 2000 m if steps still counted after the death.
  putRootAt(8000);
  steps(2);
  EXPECT_EQ(Data::_Distance1RunCurrent, 1000);  // the world stopped with the death
}

TEST_F(GameRunTest, ADistanceNoticeOnceTheMarkIsPassedOnePerStep) {
  struct Step {
    float rootX;
    int32_t nextMark;  // _distanceNoti after the step
  };
  // Marks are 500 m apart and must be exceeded. After the leap to 2600 m the marks 1500, 2000 and
  // 2500 are worked off in three separate steps; 3000 is still ahead, so the last step changes
  // nothing.
  const Step path[] = {
      {2000, 500},    // 500 m: the mark is reached, not passed
      {2004, 1000},   // 501 m: the notice for 500
      {2004, 1000},   // once only
      {4000, 1000},   // 1000 m
      {4004, 1500},   // 1001 m: the notice for 1000
      {10400, 2000},  // 2600 m in one leap: one notice a step
      {10400, 2500}, {10400, 3000}, {10400, 3000},
  };
  game_->StartGame();
  for (size_t i = 0; i < std::size(path); ++i) {
    putRootAt(path[i].rootX);
    steps(1);
    EXPECT_EQ(game_->_distanceNoti, path[i].nextMark) << "step " << i;
  }
  // The mark stood at 3000; without this reset the next run would give no notice before then.
  game_->StartGame();
  EXPECT_EQ(game_->_distanceNoti, 500);
}

TEST_F(GameRunTest, HeadStartsEndAtTheirDistancesOneAStep) {
  game_->StartGame();
  // Set after StartGame, which clears the head start flag.
  game_->_UseItem._HeadStart = true;
  game_->_UseItem._MegaHeadStart = true;
  struct Step {
    float rootX;
    bool headStart, mega;
  };
  // These x values are 999, 1000, 2499 and 2500 m. The head start ends at 1000 m and the mega one
  // at 2500 m, and unlike the notices, reaching the distance is enough.
  const Step path[] = {{3996, true, true}, {4000, false, true}, {9996, false, true}, {10000, false, false}};
  for (const Step& s : path) {
    putRootAt(s.rootX);
    steps(1);
    EXPECT_EQ(game_->_UseItem._HeadStart, s.headStart) << s.rootX;
    EXPECT_EQ(game_->_UseItem._MegaHeadStart, s.mega) << s.rootX;
  }
}

TEST_F(GameRunTest, TheRunCameraTakesOverWhenTheOpeningFlightEnds) {
  startRun();
  EXPECT_TRUE(flight_->isPlaying());
  EXPECT_FALSE(game_->cameraMainActive);
  EXPECT_FALSE(camera_->enabled());
  // The extra tenth of a second carries the run safely past the flight's last frame.
  seconds(kOpeningFlightSeconds + 0.1);
  EXPECT_FALSE(flight_->isPlaying());
  EXPECT_TRUE(game_->cameraMainActive);
  EXPECT_TRUE(camera_->enabled());
  EXPECT_FALSE(path1_->activeSelf());
  // The next run flies in from the beginning again.
  game_->StartGame();
  // The first flight had switched this path off, so StartGame has to switch it on again and take
  // the camera back, or the second run would begin without its opening.
  EXPECT_TRUE(path1_->activeSelf());
  EXPECT_TRUE(flight_->isPlaying());
  EXPECT_FALSE(game_->cameraMainActive);
  EXPECT_FALSE(camera_->enabled());
}

}  // namespace
}  // namespace game_test
