// A fresh install: the defaults every part of the game starts from, and a
// first launch that finds no records.
#include <array>

#include "progress_fixture.h"

namespace {

using DataDefaults = ProgressTest;

TEST_F(DataDefaults, FreshInstallOwnsAndChoosesTheFirstPowerUpOnly) {
  EXPECT_EQ(Data::_ActivePowerUp, (std::array<bool, 5>{true, false, false, false, false}));
  EXPECT_EQ(Data::_ChoosePowerUp, (std::array<bool, 5>{true, false, false, false, false}));
  EXPECT_EQ(Data::_PricePowerUp, (std::array<int32_t, 5>{0, 500, 1000, 1500, 2000}));
}

TEST_F(DataDefaults, FreshInstallHasEmptyBanksAndTheBaseMultiplier) {
  EXPECT_EQ(Data::_Multiplier, 10);
  for (const int64_t v : {int64_t{Data::_CoinAll},
                          int64_t{Data::_CoinCurrent},
                          int64_t{Data::_GemAll},
                          int64_t{Data::_GemCurrent},
                          int64_t{Data::_ItemBonusCurrent},
                          int64_t{Data::_ItemBonusScoreCurrent},
                          int64_t{Data::_ScoreMax1Run},
                          int64_t{Data::_Score1RunCurrent},
                          int64_t{Data::_DistanceMax1Run},
                          int64_t{Data::_Distance1RunCurrent},
                          int64_t{Data::_CoinMax1Run},
                          int64_t{Data::_GemMax1Run},
                          int64_t{Data::_LoginTotal},
                          Data::_DistanceTotal,
                          Data::_CoinTotal,
                          Data::_GemTotal,
                          int64_t{Data::_SumLegendary},
                          int64_t{Data::_SumPower},
                          int64_t{Data::_SumAbititi},
                          int64_t{Data::_SumUniliti}})
    EXPECT_EQ(v, 0);
  EXPECT_EQ(Data::_ValueAbilities, (std::array<int32_t, 5>{}));
  EXPECT_EQ(Data::_NumUtilities, (std::array<int32_t, 5>{}));
  EXPECT_EQ(Data::_LegendaryActive, (std::array<bool, 19>{}));
  EXPECT_EQ(Data::_LegendaryCollect, (std::array<bool, 19>{}));
  EXPECT_EQ(Data::_IndexCurrentPageStore, -1);
  EXPECT_TRUE(Data::_Music);
  EXPECT_TRUE(Data::_Sound);
}

TEST_F(DataDefaults, FreshInstallPricesAndKeys) {
  EXPECT_EQ(Data::_PriceUtilities, (std::array<int32_t, 5>{500, 1000, 1500, 5000, 7000}));
  EXPECT_EQ(Data::_PriceAbilities,
            (std::array<std::string, 5>{"5000*10000*17000*27000*40000", "5000*10000*15000*22000*30000",
                                        "1500*5000*10000*15000*22000", "750*2500*5000*10000*18000",
                                        "1000*2500*5000*10000*18000"}));
  EXPECT_EQ(Data::_linkMoney, "Money.txt");
  EXPECT_EQ(Data::_link1Run, "D1Run.txt");
  EXPECT_EQ(Data::_linkTotal, "Total.txt");
  EXPECT_EQ(Data::_linkPowerUpActive, "PowerUpActive.txt");
  EXPECT_EQ(Data::_linkAbititi, "Abititi.txt");
  EXPECT_EQ(Data::_linkUniliti, "Uniliti.txt");
  EXPECT_EQ(Data::_linkLegendary, "Legendary.txt");
  EXPECT_EQ(Data::_linkLegendaryCollect, "LegendaryCollect.txt");
  EXPECT_EQ(Data::_linkMapActive, "MapActive.txt");
  EXPECT_EQ(Data::_linkSetting, "Setting.txt");
}

// Tests rely on RestoreDefaults giving the state the process started with;
// a default changed in one place only would show here.
TEST_F(DataDefaults, RestoreDefaultsGivesBackTheProcessStartState) {
  ASSERT_FALSE(processStartFields().empty());
  setEveryRecordAway();
  Data::_CoinCurrent = 3;
  Data::_PriceAbilities[2] = "1*2*3*4*5";
  Data::_PriceUtilities[0] = 1;
  Data::_PricePowerUp[4] = 9;
  Data::_IndexCurrentPageStore = 2;
  Data::_linkMoney = "Elsewhere.txt";
  Data::_SumPower = 4;
  Data::RestoreDefaults();
  EXPECT_EQ(dumpFields(), processStartFields());
}

TEST_F(DataDefaults, FirstLaunchLoadAllChangesNothingAndStartupSavesOneLogin) {
  const std::string before = dumpFields();
  Data::LoadAll();
  Data::LoadSetting();
  EXPECT_EQ(dumpFields(), before);
  EXPECT_TRUE(log().lines().empty());

  Data::AddSaturated(Data::_LoginTotal, 1);
  Data::SaveTotalRun();
  EXPECT_EQ(stored("Total.txt"), "1*0*0*0");
}

// A restore must also forget which run coins a reload put into the bank, or
// the next test's first save would leave coins out.
TEST_F(DataDefaults, RestoreDefaultsForgetsRunCoinsAlreadyInTheBank) {
  put("Money.txt", "100*0*10");
  Data::Reset();
  Data::_CoinCurrent = 30;
  Data::SaveMoney();
  Data::LoadMoney();  // the bank now holds the run's 30

  Data::RestoreDefaults();
  Data::_CoinAll = 100;
  Data::_CoinCurrent = 30;
  Data::SaveMoney();
  EXPECT_EQ(stored("Money.txt"), "130*0*10");
}

}  // namespace
