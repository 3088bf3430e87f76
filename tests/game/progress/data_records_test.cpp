// The nine records keep their exact text, so a store written by one build is
// read by the next; loads accept what a hand-edited store may hold.
#include <functional>
#include <limits>

#include "progress_fixture.h"

namespace {

struct RoundTrip {
  const char* name;
  const char* key;
  std::function<void()> setFields;
  const char* text;
};

const RoundTrip kRoundTrips[] = {
    {"MoneyBanks", "Money.txt",
     [] {
       Data::_CoinAll = 120;
       Data::_GemAll = 3;
     },
     "120*3*10"},
    {"MoneyAtTheLimits", "Money.txt",
     [] {
       Data::_CoinAll = std::numeric_limits<int32_t>::max();
       Data::_GemAll = 0;
       Data::_Multiplier = 1;
     },
     "2147483647*0*1"},
    {"OneRunBests", "D1Run.txt",
     [] {
       Data::_ScoreMax1Run = 56780;
       Data::_DistanceMax1Run = 1234;
       Data::_CoinMax1Run = 87;
       Data::_GemMax1Run = 1;
     },
     "56780*1234*87*1"},
    {"OneRunLowest", "D1Run.txt",
     [] {
       Data::_ScoreMax1Run = std::numeric_limits<int32_t>::min();
       Data::_GemMax1Run = -1;
     },
     "-2147483648*0*0*-1"},
    {"TotalsBeyond32Bits", "Total.txt",
     [] {
       Data::_LoginTotal = 7;
       Data::_DistanceTotal = 3000000000;
       Data::_CoinTotal = std::numeric_limits<int64_t>::max();
       Data::_GemTotal = 2147483648;
     },
     "7*3000000000*9223372036854775807*2147483648"},
    {"TotalsAtTheLimits", "Total.txt",
     [] {
       Data::_LoginTotal = std::numeric_limits<int32_t>::max();
       Data::_GemTotal = std::numeric_limits<int64_t>::max();
     },
     "2147483647*0*0*9223372036854775807"},
    {"BestsNegative", "D1Run.txt",
     [] {
       Data::_ScoreMax1Run = -1;
       Data::_GemMax1Run = std::numeric_limits<int32_t>::min();
     },
     "-1*0*0*-2147483648"},
    {"PowerUps", "PowerUpActive.txt",
     [] {
       Data::_ActivePowerUp = {true, true, false, true, false};
       Data::_ChoosePowerUp = {false, false, false, true, false};
     },
     "True:False*True:False*False:False*True:True*False:False"},
    {"Abilities", "Abititi.txt",
     [] {
       Data::_ValueAbilities = {5, 0, 3, 1, 2};
     },
     "5*0*3*1*2"},
    {"Utilities", "Uniliti.txt",
     [] {
       Data::_NumUtilities = {3, 0, 7, 1, 9};
     },
     "3*0*7*1*9"},
    {"ChallengesAchieved", "Legendary.txt",
     [] {
       Data::_LegendaryActive[0] = true;
       Data::_LegendaryActive[5] = true;
       Data::_LegendaryActive[18] = true;
     },
     "True*False*False*False*False*True*False*False*False*False*False*False*False*False*False*False*"
     "False*False*True"},
    {"ChallengesCollected", "LegendaryCollect.txt",
     [] {
       Data::_LegendaryCollect[1] = true;
       Data::_LegendaryCollect[17] = true;
     },
     "False*True*False*False*False*False*False*False*False*False*False*False*False*False*False*False*"
     "False*True*False"},
    {"SettingsMusicOff", "Setting.txt", [] { Data::_Music = false; }, "False*True"},
    {"SettingsSoundOff", "Setting.txt", [] { Data::_Sound = false; }, "True*False"},
};

void PrintTo(const RoundTrip& c, std::ostream* out) { *out << c.name; }

class RecordRoundTrip : public ProgressTest, public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(RecordRoundTrip, SavesItsExactTextAndLoadsItBack) {
  const RoundTrip& c = GetParam();
  const RecordKind& record = recordFor(c.key);
  const std::vector<int64_t> defaults = record.fields();
  c.setFields();
  const std::vector<int64_t> set = record.fields();
  ASSERT_NE(set, defaults) << "the case must move the record away from its defaults";

  record.save();
  EXPECT_EQ(stored(c.key), c.text);

  Data::RestoreDefaults();
  record.load();
  EXPECT_EQ(record.fields(), set);
  EXPECT_TRUE(log().lines().empty());
  EXPECT_FALSE(has(std::string(c.key) + ".unreadable"));
}

INSTANTIATE_TEST_SUITE_P(AllRecords, RecordRoundTrip, ::testing::ValuesIn(kRoundTrips),
                         [](const auto& info) { return std::string(info.param.name); });

using RecordText = ProgressTest;

TEST_F(RecordText, DefaultsWriteTheKnownLayouts) {
  Data::SavePowerUpActive();
  Data::SaveAbilities();
  Data::SaveUtilities();
  Data::SaveSetting();
  EXPECT_EQ(stored("PowerUpActive.txt"), "True:True*False:False*False:False*False:False*False:False");
  EXPECT_EQ(stored("Abititi.txt"), "0*0*0*0*0");
  EXPECT_EQ(stored("Uniliti.txt"), "0*0*0*0*0");
  EXPECT_EQ(stored("Setting.txt"), "True*True");
}

TEST_F(RecordText, EachSaveWritesOnlyItsOwnKey) {
  for (const RecordKind& record : allRecords()) {
    record.save();
    EXPECT_TRUE(has(record.key)) << record.key;
  }
  EXPECT_FALSE(has("MapActive.txt"));
}

TEST_F(RecordText, SavesUseTheKeyFields) {
  Data::_linkUniliti = "Other.txt";
  Data::_NumUtilities[0] = 4;
  Data::SaveUtilities();
  EXPECT_EQ(stored("Other.txt"), "4*0*0*0*0");
  EXPECT_FALSE(has("Uniliti.txt"));
}

TEST_F(RecordText, MissingOrEmptyRecordsLeaveTheFieldsAsTheyAre) {
  setEveryRecordAway();
  for (const RecordKind& record : allRecords()) put(record.key, "");
  const std::string before = dumpFields();
  Data::LoadAll();
  Data::LoadSetting();
  EXPECT_EQ(dumpFields(), before);
  EXPECT_TRUE(log().lines().empty());
}

// LoadAll reads every record but the settings, which keep their switches.
TEST_F(RecordText, LoadAllReadsEveryRecordButTheSettings) {
  const std::vector<int64_t> defaultSettings = recordFor("Setting.txt").fields();
  setEveryRecordAway();
  std::vector<std::vector<int64_t>> saved;
  for (const RecordKind& record : allRecords()) {
    record.save();
    saved.push_back(record.fields());
  }
  Data::RestoreDefaults();
  Data::LoadAll();
  for (std::size_t i = 0; i < allRecords().size(); ++i) {
    const RecordKind& record = allRecords()[i];
    EXPECT_EQ(record.fields(), record.key == "Setting.txt" ? defaultSettings : saved[i]) << record.key;
  }
}

// Hand-edited or older stores: blanks, signs and any letter case are fine.
TEST_F(RecordText, BooleansAcceptAnyCaseAndBlanks) {
  put("PowerUpActive.txt", "False:True*  true :  FALSE *TRUE:true*\tfalse\t:\ttrue\t");
  Data::LoadPowerUpActive();
  EXPECT_EQ(Data::_ActivePowerUp, (std::array<bool, 5>{false, true, true, false, false}));
  EXPECT_EQ(Data::_ChoosePowerUp, (std::array<bool, 5>{true, false, true, true, false}));

  put("Setting.txt", " fAlSe *tRUE ");
  Data::LoadSetting();
  EXPECT_FALSE(Data::_Music);
  EXPECT_TRUE(Data::_Sound);

  put("Legendary.txt", "true* TRUE");
  Data::LoadLegendary();
  EXPECT_TRUE(Data::_LegendaryActive[0]);
  EXPECT_TRUE(Data::_LegendaryActive[1]);
  EXPECT_FALSE(Data::_LegendaryActive[2]);
  EXPECT_TRUE(log().lines().empty());
}

TEST_F(RecordText, IntegersAcceptSignsAndBlanks) {
  put("Money.txt", " +100 * 5 *\t12\n");
  Data::LoadMoney();
  EXPECT_EQ(Data::_CoinAll, 100);
  EXPECT_EQ(Data::_GemAll, 5);
  EXPECT_EQ(Data::_Multiplier, 12);

  put("D1Run.txt", "-5*+6* -7 *0");
  Data::Load1Run();
  EXPECT_EQ(Data::_ScoreMax1Run, -5);
  EXPECT_EQ(Data::_DistanceMax1Run, 6);
  EXPECT_EQ(Data::_CoinMax1Run, -7);

  put("Total.txt", "2147483647* 9223372036854775807 *-0*007");
  Data::LoadTotalRun();
  EXPECT_EQ(Data::_LoginTotal, std::numeric_limits<int32_t>::max());
  EXPECT_EQ(Data::_DistanceTotal, std::numeric_limits<int64_t>::max());
  EXPECT_EQ(Data::_CoinTotal, 0);
  EXPECT_EQ(Data::_GemTotal, 7);
  EXPECT_TRUE(log().lines().empty());
}

TEST_F(RecordText, ArrayRecordWithFewerPiecesSetsOnlyThose) {
  Data::_NumUtilities = {9, 9, 9, 9, 9};
  put("Uniliti.txt", "2*1");
  Data::LoadUtilities();
  EXPECT_EQ(Data::_NumUtilities, (std::array<int32_t, 5>{2, 1, 9, 9, 9}));
  EXPECT_FALSE(has("Uniliti.txt.unreadable"));
  EXPECT_TRUE(log().lines().empty());
}

TEST_F(RecordText, FixedRecordIgnoresPiecesBeyondItsFields) {
  put("Money.txt", "100*5*12*7");
  Data::LoadMoney();
  EXPECT_EQ(Data::_CoinAll, 100);
  EXPECT_EQ(Data::_GemAll, 5);
  EXPECT_EQ(Data::_Multiplier, 12);

  put("D1Run.txt", "1*2*3*4*not a number");
  Data::Load1Run();
  EXPECT_EQ(Data::_GemMax1Run, 4);
  EXPECT_FALSE(has("Money.txt.unreadable"));
  EXPECT_FALSE(has("D1Run.txt.unreadable"));
  EXPECT_TRUE(log().lines().empty());
}

}  // namespace
