// The end of a run: a death and the save-me decision three seconds later,
// revivals at doubling gem prices, the game over that merges and saves the
// run, the store menu that abandons it, and pause.
#include <cstdint>

#include "engine/storage/store.h"
#include "game_scene_fixture.h"

namespace game_test {
namespace {

class GameDeathTest : public GameSceneTest {
protected:
  static constexpr double kSaveMeDelay = 3.0;

  // Dead, and the three seconds of the dying state over.
  void dieAndWait(int typeOver) {
    game_->collidedWithObstacle(typeOver);
    seconds(kSaveMeDelay + 0.1);
  }
  bool isOver() const { return engine::Time::timeScale() == 0.0f; }
};

TEST_F(GameDeathTest, TheWorldStopsAtOnceAndTheDecisionComesThreeSecondsLater) {
  Data::_GemAll = 5;
  startRun(400);
  game_->collidedWithObstacle(1);
  EXPECT_FALSE(game_->_GameState._GameActive);  // before any frame has run
  EXPECT_TRUE(game_->_GameState._IsDie);
  EXPECT_TRUE(logged("Oi die"));
  seconds(kSaveMeDelay - 0.1);
  EXPECT_FALSE(isOver());
  EXPECT_EQ(Data::_ScoreMax1Run, 0);
  seconds(0.2);
  // Offered a revival: the run is not over yet.
  EXPECT_FALSE(isOver());
  EXPECT_EQ(Data::_ScoreMax1Run, 0);
  EXPECT_TRUE(game_->_GameState._IsDie);
}

TEST_F(GameDeathTest, WhoIsOfferedARevival) {
  struct Case {
    const char* what;
    int typeOver;
    int32_t gemsInBank;
    int32_t gemsInRun;
    bool offered;
  };
  const Case cases[] = {
      {"a crash with a gem to pay", 1, 1, 0, true},
      {"a crash with nothing in the bank", 1, 0, 0, false},
      {"the run's gems do not count", 1, 0, 3, false},
      {"a capture, whatever the gems", 2, 50, 0, false},
  };
  for (const Case& c : cases) {
    Data::_GemAll = c.gemsInBank;
    Data::_GemCurrent = c.gemsInRun;
    Data::_ScoreMax1Run = 0;
    engine::Time::setTimeScale(1);
    game_->_GameState._GameActive = true;
    game_->_GameState._IsDie = false;
    dieAndWait(c.typeOver);
    EXPECT_EQ(isOver(), !c.offered) << c.what;
    EXPECT_TRUE(game_->_GameState._IsDie) << c.what;
  }
}

TEST_F(GameDeathTest, RevivalsCostOneTwoFourGemsAndANewRunStartsAtOne) {
  Data::_GemAll = 10;
  Data::SaveMoney();  // the bank a new run reloads
  startRun(400);
  const int32_t prices[] = {1, 2, 4};
  int32_t bank = 10;
  for (int32_t price : prices) {
    dieAndWait(1);
    ASSERT_FALSE(isOver()) << price;
    EXPECT_EQ(saveMe_->_GemNumSaveMeCurrent, price);
    saveMe_->_isShowSaveMe = true;
    game_->SaveMe();
    bank -= price;
    EXPECT_EQ(Data::_GemAll, bank);
    EXPECT_EQ(saveMe_->_GemNumSaveMeCurrent, price * 2);
    EXPECT_FALSE(saveMe_->_isShowSaveMe);
    EXPECT_TRUE(game_->_GameState._GameActive);
    EXPECT_FALSE(game_->_GameState._IsDie);
    EXPECT_FALSE(game_->_GameState._GamePause);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  }
  game_->StartGame();
  EXPECT_EQ(saveMe_->_GemNumSaveMeCurrent, 1);
}

TEST_F(GameDeathTest, ARevivalThatCannotBePaidLeavesTheRunDead) {
  Data::_GemAll = 3;
  startRun(400);
  saveMe_->_GemNumSaveMeCurrent = 4;
  game_->collidedWithObstacle(1);
  game_->SaveMe();
  game_->SaveLife();
  EXPECT_EQ(Data::_GemAll, 3);
  EXPECT_EQ(saveMe_->_GemNumSaveMeCurrent, 4);
  EXPECT_FALSE(game_->_GameState._GameActive);
  EXPECT_TRUE(game_->_GameState._IsDie);
}

TEST_F(GameDeathTest, SaveLifeRevivesWithoutPayingButStillRaisesThePrice) {
  Data::_GemAll = 1;
  startRun(400);
  dieAndWait(1);
  game_->SaveLife();
  EXPECT_EQ(Data::_GemAll, 1);
  EXPECT_EQ(saveMe_->_GemNumSaveMeCurrent, 2);
  EXPECT_TRUE(game_->_GameState._GameActive);
}

TEST_F(GameDeathTest, GameOverMergesOnlyGreaterBestsAddsTotalsAndSavesThem) {
  Data::_ScoreMax1Run = 1000;
  Data::_DistanceMax1Run = 600;
  Data::_CoinMax1Run = 50;
  Data::_GemMax1Run = 3;
  Data::_DistanceTotal = 7000;
  Data::_CoinTotal = 400;
  Data::_GemTotal = 9;
  game_->StartGame();
  Data::_Score1RunCurrent = 1200;    // greater
  Data::_Distance1RunCurrent = 500;  // smaller
  Data::_CoinCurrent = 80;           // greater
  Data::_GemCurrent = 3;             // equal
  game_->OverGame();

  EXPECT_FALSE(game_->_GameState._GameActive);
  EXPECT_TRUE(game_->_GameState._IsDie);
  EXPECT_FALSE(player_->_Active);
  EXPECT_TRUE(isOver());
  // Read back from the store: what was merged was saved.
  Data::_ScoreMax1Run = Data::_DistanceMax1Run = Data::_CoinMax1Run = Data::_GemMax1Run = 0;
  Data::_DistanceTotal = Data::_CoinTotal = Data::_GemTotal = 0;
  Data::Load1Run();
  Data::LoadTotalRun();
  EXPECT_EQ(Data::_ScoreMax1Run, 1200);
  EXPECT_EQ(Data::_DistanceMax1Run, 600);
  EXPECT_EQ(Data::_CoinMax1Run, 80);
  EXPECT_EQ(Data::_GemMax1Run, 3);
  EXPECT_EQ(Data::_DistanceTotal, 7500);
  EXPECT_EQ(Data::_CoinTotal, 480);
  EXPECT_EQ(Data::_GemTotal, 12);
  // The banks now hold the run's coins and gems.
  Data::_CoinCurrent = Data::_GemCurrent = 0;
  Data::LoadMoney();
  EXPECT_EQ(Data::_CoinAll, 80);
  EXPECT_EQ(Data::_GemAll, 3);
}

TEST_F(GameDeathTest, TheStoreMenuAbandonsTheRunWithoutSavingIt) {
  startRun(2000);
  Data::_CoinCurrent = 30;
  const std::string money = engine::Store::getString(Data::_linkMoney);
  game_->ShowStoreMenu();
  EXPECT_FALSE(game_->_GameState._GameActive);
  EXPECT_TRUE(game_->_GameState._IsDie);
  EXPECT_FALSE(player_->_Active);
  EXPECT_FALSE(engine::Store::hasKey(Data::_link1Run));
  EXPECT_EQ(engine::Store::getString(Data::_linkMoney), money);
  EXPECT_EQ(Data::_DistanceTotal, 0);
  EXPECT_EQ(Data::_ScoreMax1Run, 0);
  EXPECT_EQ(Data::_CoinCurrent, 30);  // lost at the next run's reset
}

TEST_F(GameDeathTest, PauseFlipsTheTimeScale) {
  struct Case {
    float scaleBefore;
    float scaleAfter;
    bool paused;
  };
  const Case cases[] = {{1, 0, true}, {0, 1, false}, {0.5f, 0, true}};
  startRun();
  for (const Case& c : cases) {
    engine::Time::setTimeScale(c.scaleBefore);
    engine_->log().clear();
    game_->PauseGame();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.scaleAfter) << c.scaleBefore;
    EXPECT_EQ(game_->_GameState._GamePause, c.paused) << c.scaleBefore;
    EXPECT_EQ(game_->isGamePaused(), c.paused) << c.scaleBefore;
    EXPECT_EQ(logged("pause"), c.paused) << c.scaleBefore;
  }
}

// A window that goes to the background pauses a run in progress; coming
// back leaves it paused for the player to resume. A dead or paused run is
// left as it is.
TEST_F(GameDeathTest, LosingTheWindowPausesARun) {
  startRun();
  engine_->setApplicationPaused(true);
  EXPECT_TRUE(game_->_GameState._GamePause);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
  engine_->setApplicationPaused(false);
  EXPECT_TRUE(game_->_GameState._GamePause);
  engine_->setApplicationPaused(true);  // already paused: not flipped back
  EXPECT_TRUE(game_->_GameState._GamePause);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
}

TEST_F(GameDeathTest, PausingHoldsTheSaveMeDecision) {
  Data::_GemAll = 0;
  startRun(400);
  game_->collidedWithObstacle(1);
  game_->PauseGame();
  seconds(kSaveMeDelay + 1);
  EXPECT_EQ(Data::_DistanceMax1Run, 0);  // no game over while paused
  game_->PauseGame();
  seconds(kSaveMeDelay + 0.1);
  EXPECT_EQ(Data::_DistanceMax1Run, 100);
}

}  // namespace
}  // namespace game_test
