// The Money record holds the banks plus the run's coins and gems, each
// counted once, however often the banks are reloaded between runs; and no sum
// wraps around.
#include <limits>

#include "progress_fixture.h"

namespace {

constexpr int32_t kMax32 = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin32 = std::numeric_limits<int32_t>::min();
constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin64 = std::numeric_limits<int64_t>::min();

// A run started on a bank of 1000 coins and 5 gems.
class MoneyTest : public ProgressTest {
protected:
  void SetUp() override {
    ProgressTest::SetUp();
    put("Money.txt", "1000*5*10");
    Data::LoadAll();
    Data::Reset();
  }
  static void collect(int32_t coins, int32_t gems) {
    Data::AddSaturated(Data::_CoinCurrent, coins);
    Data::AddSaturated(Data::_GemCurrent, gems);
  }
};

TEST_F(MoneyTest, AFinishedRunIsInTheRecordButNotYetInTheBank) {
  collect(30, 2);
  Data::SaveMoney();  // end of the run
  EXPECT_EQ(stored("Money.txt"), "1030*7*10");
  EXPECT_EQ(Data::_CoinAll, 1000);
  EXPECT_EQ(Data::_GemAll, 5);
}

TEST_F(MoneyTest, AReloadAfterTheRunShowsTheFullBankAndKeepsTheRunCounters) {
  collect(30, 2);
  Data::SaveMoney();
  Data::LoadMoney();  // the menu
  EXPECT_EQ(Data::_CoinAll, 1030);
  EXPECT_EQ(Data::_GemAll, 7);
  EXPECT_EQ(Data::_CoinCurrent, 30);  // still on the game-over panel
  EXPECT_EQ(Data::_GemCurrent, 2);

  Data::SaveMoney();
  Data::LoadMoney();
  Data::SaveMoney();
  EXPECT_EQ(stored("Money.txt"), "1030*7*10");
}

TEST_F(MoneyTest, BuyingAfterTheReloadTakesThePriceFromTheFullBankOnly) {
  collect(30, 2);
  Data::SaveMoney();
  Data::LoadMoney();
  Data::_CoinAll -= 100;  // a store purchase
  Data::SaveMoney();
  EXPECT_EQ(stored("Money.txt"), "930*7*10");  // old bank + 30 - 100
  Data::LoadMoney();
  EXPECT_EQ(Data::_CoinAll, 930);
}

TEST_F(MoneyTest, TheNextRunStartsFromTheBankThatHoldsTheLastRun) {
  collect(30, 2);
  Data::SaveMoney();
  Data::LoadMoney();
  Data::_CoinAll -= 100;
  Data::SaveMoney();

  Data::Reset();
  EXPECT_EQ(Data::_CoinAll, 930);
  EXPECT_EQ(Data::_CoinCurrent, 0);
  collect(12, 1);
  Data::SaveMoney();
  EXPECT_EQ(stored("Money.txt"), "942*8*10");
}

TEST_F(MoneyTest, AReloadBeforeTheRunWasSavedStillCountsItOnce) {
  collect(30, 2);
  Data::LoadMoney();
  EXPECT_EQ(Data::_CoinAll, 1000);
  Data::SaveMoney();
  EXPECT_EQ(stored("Money.txt"), "1030*7*10");
}

// A pre-run item saves the banks early in the run; the coins collected after
// that save are not yet in the record.
TEST_F(MoneyTest, CoinsCollectedAfterASaveAreAddedOnce) {
  collect(20, 1);
  Data::_GemAll -= 1;  // a pre-run item
  Data::SaveMoney();
  EXPECT_EQ(stored("Money.txt"), "1020*5*10");
  collect(10, 1);
  Data::LoadMoney();
  EXPECT_EQ(Data::_CoinAll, 1020);
  Data::SaveMoney();
  EXPECT_EQ(stored("Money.txt"), "1030*6*10");
}

// Other code moves the run's gems itself: _GemAll += _GemCurrent; _GemCurrent = 0.
TEST_F(MoneyTest, ARunCounterLoweredByOtherCodeNeverTakesFromTheBank) {
  collect(0, 3);
  Data::SaveMoney();
  Data::LoadMoney();  // the bank holds the run's 3 gems
  ASSERT_EQ(Data::_GemAll, 8);
  Data::_GemCurrent = 0;
  Data::SaveMoney();
  EXPECT_EQ(stored("Money.txt"), "1000*8*10");
  Data::_GemCurrent = 2;  // two new gems
  Data::SaveMoney();
  EXPECT_EQ(stored("Money.txt"), "1000*10*10");
}

TEST_F(MoneyTest, TheSaveMePanelMovingGemsDuringARunCountsThemOnce) {
  collect(0, 3);
  Data::_GemAll += Data::_GemCurrent;
  Data::_GemCurrent = 0;
  Data::_GemAll -= 1;  // a gem revival
  Data::SaveMoney();
  EXPECT_EQ(stored("Money.txt"), "1000*7*10");
}

// A record written by someone else (a console "store set") holds none of the
// run's coins, so the run's coins are still to be added.
TEST_F(MoneyTest, ARecordWrittenElsewhereHoldsNoneOfTheRun) {
  collect(30, 0);
  Data::SaveMoney();
  put("Money.txt", "500*0*10");
  Data::LoadMoney();
  Data::SaveMoney();
  EXPECT_EQ(stored("Money.txt"), "530*0*10");
}

TEST_F(MoneyTest, SaveMoneyChangesNoField) {
  collect(30, 2);
  const std::string before = dumpFields();
  Data::SaveMoney();
  EXPECT_EQ(dumpFields(), before);
}

TEST_F(MoneyTest, SaveMoneySaturatesInsteadOfTurningNegative) {
  Data::_CoinAll = kMax32 - 10;
  Data::_CoinCurrent = 30;
  Data::_GemAll = kMin32 + 1;
  Data::_GemCurrent = -5;
  Data::SaveMoney();
  EXPECT_EQ(stored("Money.txt"), "2147483647*-2147483648*10");
  Data::LoadMoney();
  EXPECT_EQ(Data::_CoinAll, kMax32);
  Data::SaveMoney();
  EXPECT_EQ(stored("Money.txt"), "2147483647*-2147483648*10");
}

TEST_F(MoneyTest, ResetZeroesTheRunAndTheBadgesThenReloadsTheBanks) {
  collect(30, 2);
  Data::_ItemBonusCurrent = 3;
  Data::_ItemBonusScoreCurrent = 4;
  Data::_Score1RunCurrent = 5;
  Data::_Distance1RunCurrent = 6;
  Data::_SumLegendary = Data::_SumAbititi = Data::_SumPower = Data::_SumUniliti = 7;
  Data::_ScoreMax1Run = 8;
  put("Money.txt", "1234*56*11");
  Data::Reset();
  EXPECT_EQ(Data::_CoinCurrent, 0);
  EXPECT_EQ(Data::_GemCurrent, 0);
  EXPECT_EQ(Data::_ItemBonusCurrent, 0);
  EXPECT_EQ(Data::_ItemBonusScoreCurrent, 0);
  EXPECT_EQ(Data::_Score1RunCurrent, 0);
  EXPECT_EQ(Data::_Distance1RunCurrent, 0);
  EXPECT_EQ(Data::_SumLegendary + Data::_SumAbititi + Data::_SumPower + Data::_SumUniliti, 0);
  EXPECT_EQ(Data::_ScoreMax1Run, 8);
  EXPECT_EQ(Data::_CoinAll, 1234);
  EXPECT_EQ(Data::_GemAll, 56);
  EXPECT_EQ(Data::_Multiplier, 11);
}

struct Add32 {
  int32_t field;
  int64_t amount;
  int32_t result;
};

void PrintTo(const Add32& c, std::ostream* out) { *out << c.field << " + " << c.amount << " -> " << c.result; }

class AddSaturated32 : public ::testing::TestWithParam<Add32> {};

TEST_P(AddSaturated32, StopsAtTheLimits) {
  int32_t field = GetParam().field;
  Data::AddSaturated(field, GetParam().amount);
  EXPECT_EQ(field, GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(Cases, AddSaturated32,
                         ::testing::Values(Add32{5, -7, -2}, Add32{kMax32 - 5, 5, kMax32},
                                           Add32{kMax32 - 5, 30, kMax32}, Add32{kMin32 + 5, -30, kMin32},
                                           Add32{0, kMax64, kMax32}, Add32{0, kMin64, kMin32},
                                           Add32{kMax32, kMin64, kMin32}, Add32{kMin32, kMax64, kMax32},
                                           Add32{kMax32, -1, kMax32 - 1}));

struct Add64 {
  int64_t field;
  int64_t amount;
  int64_t result;
};

void PrintTo(const Add64& c, std::ostream* out) { *out << c.field << " + " << c.amount << " -> " << c.result; }

class AddSaturated64 : public ::testing::TestWithParam<Add64> {};

TEST_P(AddSaturated64, StopsAtTheLimits) {
  int64_t field = GetParam().field;
  Data::AddSaturated(field, GetParam().amount);
  EXPECT_EQ(field, GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(Cases, AddSaturated64,
                         ::testing::Values(Add64{3000000000, 3000000000, 6000000000}, Add64{kMax64 - 1, 5, kMax64},
                                           Add64{kMin64 + 1, -5, kMin64}, Add64{kMax64, kMin64, -1},
                                           Add64{kMin64, kMax64, -1}, Add64{kMax64, kMax64, kMax64},
                                           Add64{kMin64, kMin64, kMin64}));

TEST_F(MoneyTest, TotalsSaturateAndSaveAsTheLimit) {
  Data::_CoinTotal = kMax64 - 10;
  Data::AddSaturated(Data::_CoinTotal, Data::_CoinCurrent + 30);
  Data::_DistanceTotal = 2147483000;
  Data::AddSaturated(Data::_DistanceTotal, 1000);
  Data::_LoginTotal = kMax32;
  Data::AddSaturated(Data::_LoginTotal, 1);
  Data::SaveTotalRun();
  EXPECT_EQ(stored("Total.txt"), "2147483647*2147484000*9223372036854775807*0");
}

}  // namespace
