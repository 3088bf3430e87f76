// The store and challenge badges count what the bank could buy now and what
// is waiting to be collected.
#include <limits>

#include "progress_fixture.h"

namespace {

using Badges = ProgressTest;

TEST_F(Badges, APowerUpCountsWhenTheBankJustCoversIt) {
  Data::_CoinAll = 500;
  Data::LoadNumNew();
  EXPECT_EQ(Data::_SumPower, 1);  // power-up 1 at 500; power-up 0 is owned
  Data::_CoinAll = 499;
  Data::LoadNumNew();
  EXPECT_EQ(Data::_SumPower, 0);
  Data::_CoinAll = 2000;
  Data::_ActivePowerUp[3] = true;
  Data::LoadNumNew();
  EXPECT_EQ(Data::_SumPower, 3);  // 1, 2 and 4; 3 is owned
}

TEST_F(Badges, AUtilityCountsOnlyBelowTheBank) {
  Data::_CoinAll = 500;
  Data::LoadNumNew();
  EXPECT_EQ(Data::_SumUniliti, 0);
  Data::_CoinAll = 501;
  Data::LoadNumNew();
  EXPECT_EQ(Data::_SumUniliti, 1);
  Data::_PriceUtilities = {475, 950, 1425, 4750, 6650};  // after discounts
  Data::_CoinAll = 4751;
  Data::LoadNumNew();
  EXPECT_EQ(Data::_SumUniliti, 4);
}

TEST_F(Badges, AnAbilityCountsWhenItsNextPriceIsBelowTheBank) {
  // Next prices at level 0: 5000, 5000, 1500, 750, 1000.
  Data::_CoinAll = 5000;
  Data::LoadNumNew();
  EXPECT_EQ(Data::_SumAbititi, 3);
  Data::_CoinAll = 5001;
  Data::LoadNumNew();
  EXPECT_EQ(Data::_SumAbititi, 5);
  // Level 4 of ability 0 costs 40000, level 2 of ability 2 costs 10000.
  Data::_ValueAbilities = {4, 0, 2, 0, 0};
  Data::_CoinAll = 10000;
  Data::LoadNumNew();
  EXPECT_EQ(Data::_SumAbititi, 3);
  Data::_CoinAll = 40001;
  Data::LoadNumNew();
  EXPECT_EQ(Data::_SumAbititi, 5);
}

TEST_F(Badges, AnAbilityAtTheTopLevelNeverCounts) {
  Data::_ValueAbilities = {5, 5, 5, 5, 5};
  Data::_PriceAbilities[0] = "1*2*3*4*5*6";  // even with a sixth price on the ladder
  Data::_CoinAll = std::numeric_limits<int32_t>::max();
  Data::LoadNumNew();
  EXPECT_EQ(Data::_SumAbititi, 0);
}

TEST_F(Badges, AnAbilityWithoutAReadablePriceDoesNotCount) {
  Data::_CoinAll = 100000;
  Data::_PriceAbilities[0] = "abc*1*2*3*4";
  Data::_PriceAbilities[1] = "1*2";
  Data::_ValueAbilities[1] = 3;
  Data::_ValueAbilities[2] = -1;
  Data::LoadNumNew();
  EXPECT_EQ(Data::_SumAbititi, 2);  // abilities 3 and 4
}

TEST_F(Badges, OnlyTheBankIsCompared) {
  Data::_CoinAll = 0;
  Data::_CoinCurrent = 100000;
  Data::LoadNumNew();
  EXPECT_EQ(Data::_SumPower, 0);
  EXPECT_EQ(Data::_SumAbititi, 0);
  EXPECT_EQ(Data::_SumUniliti, 0);
}

TEST_F(Badges, AChallengeCountsWhileAchievedAndNotCollected) {
  Data::_LegendaryActive[0] = Data::_LegendaryActive[7] = Data::_LegendaryActive[18] = true;
  Data::_LegendaryCollect[7] = true;
  Data::_LegendaryCollect[9] = true;  // collected but not achieved: not new
  Data::LoadNumNew();
  EXPECT_EQ(Data::_SumLegendary, 2);
}

TEST_F(Badges, CountsStartAgainFromZero) {
  Data::_SumLegendary = Data::_SumPower = Data::_SumAbititi = Data::_SumUniliti = 9;
  Data::LoadNumNew();
  EXPECT_EQ(Data::_SumLegendary, 0);
  EXPECT_EQ(Data::_SumPower, 0);
  EXPECT_EQ(Data::_SumAbititi, 0);
  EXPECT_EQ(Data::_SumUniliti, 0);
}

}  // namespace
