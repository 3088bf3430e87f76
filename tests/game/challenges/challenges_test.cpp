// The lifetime challenges in the game scene: the strict goals and their bars
// at a run's end, the ability goals after a purchase, the four that can never
// be met, and collecting, paid once and saved with its record.
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/storage/store.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_bar.h"
#include "game/challenges/ChallengeController.h"
#include "game/progress/Data.h"
#include "real_game_scene.h"

namespace {

struct Goal {
  const char* name;
  size_t index;
  std::function<void(int64_t)> set;  // the total or best the goal measures
  int64_t goal;
};

void setDistance(int64_t v) { Data::_DistanceTotal = v; }
void setCoins(int64_t v) { Data::_CoinTotal = v; }
void setScore(int64_t v) { Data::_ScoreMax1Run = static_cast<int32_t>(v); }

// Every goal a run's end looks at, with the number it must pass.
const Goal kGoals[] = {
    {"MarathonMan", 0, setDistance, 42165},        {"BigTime", 2, setScore, 125000},
    {"RocketChange", 4, setCoins, 2500},           {"SteadyBankroll", 5, setCoins, 25000},
    {"MillionMan", 7, setDistance, 250000},        {"BreakingAMill", 8, setScore, 1000000},
    {"AreYouSerious", 9, setScore, 5000000},       {"Millionaire", 10, setCoins, 1000000},
    {"MillionMMarch", 11, setDistance, 1000000},   {"ReallyImpressive", 13, setScore, 25000000},
    {"Miles_1001000", 14, setDistance, 160934000}, {"Billionaire", 16, setCoins, 10000000},
    {"Impossible", 18, setScore, 100000000},
};

void PrintTo(const Goal& g, std::ostream* out) { *out << g.name << " past " << g.goal; }

class ChallengesTest : public scene_test::RealGameScene {
protected:
  void SetUp() override { load(); }
  ChallengeController& challenges() { return *ChallengeController::instance; }
  float bar(size_t i) { return challenges()._ScrollBar[i]->size; }
  void clearTotals() {
    Data::_DistanceTotal = Data::_CoinTotal = 0;
    Data::_ScoreMax1Run = 0;
  }
};

class RunEndGoal : public ChallengesTest, public ::testing::WithParamInterface<Goal> {};

TEST_P(RunEndGoal, IsMetOnlyPastItsNumberAndItsBarIsTheShareInSinglePrecision) {
  const Goal& g = GetParam();
  clearTotals();
  g.set(g.goal / 3);
  challenges().OverGame();
  EXPECT_FALSE(Data::_LegendaryActive[g.index]);
  EXPECT_EQ(bar(g.index), static_cast<float>(g.goal / 3) / static_cast<float>(g.goal));

  g.set(g.goal);  // exactly the number is not enough
  challenges().OverGame();
  EXPECT_FALSE(Data::_LegendaryActive[g.index]);
  EXPECT_EQ(bar(g.index), 1.0f);

  g.set(g.goal + 1);
  challenges().OverGame();
  EXPECT_TRUE(Data::_LegendaryActive[g.index]);
  EXPECT_NE(engine::Store::getString("Legendary.txt").find("True"), std::string::npos);

  // Achieved for good: a smaller total later neither undoes it nor moves its bar.
  clearTotals();
  challenges().OverGame();
  EXPECT_TRUE(Data::_LegendaryActive[g.index]);
  EXPECT_EQ(bar(g.index), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Goals, RunEndGoal, ::testing::ValuesIn(kGoals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChallengesTest, BarsAreClampedAndAFloatThatRoundsUpStillShortOfTheGoalAchievesNothing) {
  EXPECT_EQ(ChallengeController::barSize(-5, 100), 0.0f);
  EXPECT_EQ(ChallengeController::barSize(500, 100), 1.0f);
  // 160933999 is 160934000 in single precision: the bar is full, the goal not met.
  clearTotals();
  Data::_DistanceTotal = 160933999;
  EXPECT_FALSE(challenges().Miles_1001000());
  EXPECT_EQ(bar(14), 1.0f);
}

TEST_F(ChallengesTest, FourAtOneLevelAndOneAtNoneFillTheWellRoundedBarToFourFifthsAndAchieveNothing) {
  Data::_ValueAbilities = {1, 1, 1, 1, 0};
  challenges().Upgrade();
  EXPECT_EQ(bar(6), 0.8f);
  EXPECT_FALSE(Data::_LegendaryActive[6]);
  EXPECT_EQ(bar(17), 0.0f);
  Data::_ValueAbilities = {5, 5, 5, 5, 4};
  challenges().Upgrade();
  EXPECT_TRUE(Data::_LegendaryActive[6]);
  EXPECT_FALSE(Data::_LegendaryActive[17]);
  EXPECT_EQ(bar(17), 0.8f);
  Data::_ValueAbilities = {5, 5, 5, 5, 5};
  challenges().Upgrade();
  EXPECT_TRUE(Data::_LegendaryActive[17]);
}

TEST_F(ChallengesTest, TheFourUnreachableChallengesAreNeverAchievedNorPaid) {
  Data::_DistanceTotal = Data::_CoinTotal = INT64_MAX / 2;
  Data::_ScoreMax1Run = INT32_MAX;
  Data::_ValueAbilities = {5, 5, 5, 5, 5};
  challenges().OverGame();
  challenges().Upgrade();
  Data::LoadNumNew();
  challenges().Load();
  EXPECT_EQ(Data::_SumLegendary, 15);
  for (const size_t i : {1u, 3u, 12u, 15u}) {
    EXPECT_FALSE(Data::_LegendaryActive[i]) << i;
    EXPECT_EQ(challenges()._btnCollect[i], nullptr) << i;  // no button, no bar: the row says so
    EXPECT_EQ(challenges()._ScrollBar[i], nullptr) << i;
    challenges().CollectLegendary(static_cast<int>(i));
    EXPECT_FALSE(Data::_LegendaryCollect[i]) << i;
  }
  EXPECT_EQ(Data::_Multiplier, 10);
}

TEST_F(ChallengesTest, CollectingPaysOnceAndSavesTheMultiplierWithTheCollectedFlag) {
  Data::_LegendaryActive[4] = true;
  Data::LoadNumNew();
  challenges().Load();
  ASSERT_TRUE(challenges()._btnCollect[4]->activeSelf());
  challenges().CollectLegendary(4);
  challenges().CollectLegendary(4);
  EXPECT_EQ(Data::_Multiplier, 11);
  EXPECT_EQ(Data::_SumLegendary, 0);
  EXPECT_FALSE(challenges()._btnCollect[4]->activeSelf());
  EXPECT_FALSE(challenges()._Collect[4]->object().activeSelf());
  EXPECT_EQ(challenges()._Icon[4]->sprite, "MedalCoin");
  EXPECT_TRUE(challenges()._PopupCongation->activeSelf());
  EXPECT_EQ(engine::Store::getString("Money.txt"), "0*0*11");
  EXPECT_EQ(engine::Store::getString("LegendaryCollect.txt"),
            "False*False*False*False*True*False*False*False*False*False*False*False*False*False*False*False*False*"
            "False*False");
  // An open challenge pays nothing.
  challenges().CollectLegendary(0);
  EXPECT_EQ(Data::_Multiplier, 11);
}

}  // namespace
