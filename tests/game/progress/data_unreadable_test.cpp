// A record that cannot be read, or holds a value outside the game's ranges,
// is read up to its first bad piece, kept aside under "<key>.unreadable"
// (then "-2", "-3"... for later bad texts) before any save can replace it,
// and named in the log; nothing else changes and the start-up goes on.
#include "progress_fixture.h"

namespace {

struct BadRecord {
  const char* name;
  const char* key;
  const char* text;
  std::vector<int64_t> fieldsAfter;  // the record's fields, as RecordKind::fields
  const char* where;                 // what the log line names
};

// Every record starts from setEveryRecordAway(): Money 7001*71*17, D1Run
// 4001..4004, Total 41*5000000001*5000000002*5000000003, power-ups
// T:F F:F T:T F:F T:F, abilities 1..5, utilities 5..9, settings False*False.
const BadRecord kBadRecords[] = {
    {"LetterAfterDigits",
     "Total.txt",
     "3*12x*5*6",
     {3, 5000000001, 5000000002, 5000000003},
     "piece 1 (counting from 0) \"12x\""},
    {"EmptyPiece", "D1Run.txt", "1**3*4", {1, 4002, 4003, 4004}, "piece 1 (counting from 0) \"\""},
    {"TooBigFor32Bits", "Money.txt", "99999999999*1*2", {7001, 71, 17}, "piece 0 (counting from 0) \"99999999999\""},
    {"LoginTooBigFor32Bits",
     "Total.txt",
     "2147483648*1*2*3",
     {41, 5000000001, 5000000002, 5000000003},
     "piece 0 (counting from 0) \"2147483648\""},
    {"TooBigFor64Bits",
     "Total.txt",
     "1*9223372036854775808*0*0",
     {1, 5000000001, 5000000002, 5000000003},
     "piece 1 (counting from 0) \"9223372036854775808\""},
    {"BlankInsideNumber", "Money.txt", "12 3*4*5", {7001, 71, 17}, "piece 0 (counting from 0) \"12 3\""},
    {"TwoSigns", "Uniliti.txt", "+-5*1", {5, 6, 7, 8, 9}, "piece 0 (counting from 0) \"+-5\""},
    {"WordInNumberField", "Abititi.txt", "0*True*3", {0, 2, 3, 4, 5}, "piece 1 (counting from 0) \"True\""},
    {"NumberInFlagField",
     "Legendary.txt",
     "False*1",
     {0, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1},
     "piece 1 (counting from 0) \"1\""},
    {"PowerUpWithoutColon",
     "PowerUpActive.txt",
     "False:False*True*True:True",
     {0, 0, 0, 0, 1, 1, 0, 0, 1, 0},
     "piece 1 (counting from 0) \"True\""},
    {"PowerUpWithTwoColons",
     "PowerUpActive.txt",
     "True:True:True",
     {1, 0, 0, 0, 1, 1, 0, 0, 1, 0},
     "piece 0 (counting from 0) \"True:True:True\""},
    {"PowerUpHalfBad",
     "PowerUpActive.txt",
     "False:True*True:maybe",
     {0, 1, 0, 0, 1, 1, 0, 0, 1, 0},
     "piece 1 (counting from 0) \"True:maybe\""},
    {"FixedRecordTooShort", "Money.txt", "100*5", {100, 5, 17}, "piece 2 (counting from 0) is missing"},
    {"SettingsTooShort", "Setting.txt", "True", {1, 0}, "piece 1 (counting from 0) is missing"},
    {"ArrayRecordTooLong", "Abititi.txt", "5*4*3*2*1*0", {5, 4, 3, 2, 1}, "piece 5 (counting from 0) \"0\""},
    {"ChallengesTooLong",
     "LegendaryCollect.txt",
     "False*False*False*False*False*False*False*False*False*False*False*False*False*False*False*"
     "False*False*False*True*True",
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
     "piece 19 (counting from 0) \"True\""},
    {"OnlyBlanks", "Uniliti.txt", "  ", {5, 6, 7, 8, 9}, "piece 0 (counting from 0) \"  \""},
    // Values the game never keeps are as bad as values it cannot read.
    {"NegativeBanks",
     "Money.txt",
     "-500*-5*-10",
     {7001, 71, 17},
     "piece 0 (counting from 0) \"-500\" is outside 0 to 2147483647"},
    {"NegativeGems", "Money.txt", "500*-5*12", {500, 71, 17}, "piece 1 (counting from 0) \"-5\" is outside 0 to"},
    {"MultiplierBelowOne", "Money.txt", "100*5*0", {100, 5, 17}, "piece 2 (counting from 0) \"0\" is outside 1 to"},
    {"NegativeTotal",
     "Total.txt",
     "3*-1*5*6",
     {3, 5000000001, 5000000002, 5000000003},
     "piece 1 (counting from 0) \"-1\" is outside 0 to 9223372036854775807"},
    {"NegativeLogins",
     "Total.txt",
     "-3*1*5*6",
     {41, 5000000001, 5000000002, 5000000003},
     "piece 0 (counting from 0) \"-3\" is outside 0 to"},
    {"NegativeLevel", "Abititi.txt", "-1*0", {1, 2, 3, 4, 5}, "piece 0 (counting from 0) \"-1\" is outside 0 to 5"},
    {"LevelAboveFive", "Abititi.txt", "1*99*3", {1, 2, 3, 4, 5}, "piece 1 (counting from 0) \"99\" is outside 0 to 5"},
    {"LevelAtTheLimitOf32Bits",
     "Abititi.txt",
     "2147483647",
     {1, 2, 3, 4, 5},
     "piece 0 (counting from 0) \"2147483647\" is outside 0 to 5"},
    {"UtilityAboveMost", "Uniliti.txt", "9*10", {9, 6, 7, 8, 9}, "piece 1 (counting from 0) \"10\" is outside 0 to 9"},
    {"NegativeUtility", "Uniliti.txt", "-1", {5, 6, 7, 8, 9}, "piece 0 (counting from 0) \"-1\" is outside 0 to 9"},
    {"RawBytesShownEscaped",
     "D1Run.txt",
     "1*\x1b[2J\xff*3*4",
     {1, 4002, 4003, 4004},
     "piece 1 (counting from 0) \"\\x1b[2J\\xff\""},
};

void PrintTo(const BadRecord& c, std::ostream* out) { *out << c.key << " \"" << c.text << '"'; }

class UnreadableRecord : public ProgressTest, public ::testing::WithParamInterface<BadRecord> {
protected:
  // Saves every record from known values, then spoils one of them.
  void SetUp() override {
    ProgressTest::SetUp();
    setEveryRecordAway();
    for (const RecordKind& record : allRecords()) {
      record.save();
      saved_.push_back(record.fields());
    }
    put(GetParam().key, GetParam().text);
  }
  std::vector<std::vector<int64_t>> saved_;
};

TEST_P(UnreadableRecord, ReadsUpToTheBadPieceAndLeavesTheRestAlone) {
  const BadRecord& c = GetParam();
  Data::LoadAll();
  Data::LoadSetting();
  for (std::size_t i = 0; i < allRecords().size(); ++i) {
    const RecordKind& record = allRecords()[i];
    EXPECT_EQ(record.fields(), record.key == c.key ? c.fieldsAfter : saved_[i]) << record.key;
  }
}

TEST_P(UnreadableRecord, KeepsTheTextAsideAndSaysWhereOnce) {
  const BadRecord& c = GetParam();
  const std::string aside = std::string(c.key) + ".unreadable";
  recordFor(c.key).load();
  EXPECT_EQ(stored(aside), c.text);
  ASSERT_EQ(log().lines().size(), 1u);
  const std::string& line = log().lines()[0];
  EXPECT_NE(line.find(c.key), std::string::npos) << line;
  EXPECT_NE(line.find(c.where), std::string::npos) << line;
  EXPECT_NE(line.find(aside), std::string::npos) << line;
}

// The start-up saves "Total.txt" right after loading it; the player's old
// record must survive that save.
TEST_P(UnreadableRecord, TheNextSaveDoesNotDestroyTheOriginal) {
  const BadRecord& c = GetParam();
  Data::LoadAll();
  Data::LoadSetting();
  for (const RecordKind& record : allRecords()) record.save();
  EXPECT_EQ(stored(std::string(c.key) + ".unreadable"), c.text);
  EXPECT_NE(stored(c.key), c.text);
}

INSTANTIATE_TEST_SUITE_P(BadPieces, UnreadableRecord, ::testing::ValuesIn(kBadRecords),
                         [](const auto& info) { return std::string(info.param.name); });

using UnreadableAside = ProgressTest;

TEST_F(UnreadableAside, LoadingTheSameBadTextAgainKeepsOneCopyAndLogsAgain) {
  put("Total.txt", "1*x*2*3");
  Data::LoadTotalRun();
  Data::LoadTotalRun();
  EXPECT_EQ(stored("Total.txt.unreadable"), "1*x*2*3");
  EXPECT_EQ(log().lines().size(), 2u);
}

// Each bad text is the player's progress of its time: none replaces another.
TEST_F(UnreadableAside, EachNewBadTextIsKeptBesideTheOlderOnes) {
  put("Total.txt.unreadable", "older*text");
  for (const char* text : {"1*x*2*3", "1*y*2*3", "1*x*2*3"}) {
    put("Total.txt", text);
    Data::LoadTotalRun();
  }
  EXPECT_EQ(stored("Total.txt.unreadable"), "older*text");
  EXPECT_EQ(stored("Total.txt.unreadable-2"), "1*x*2*3");
  EXPECT_EQ(stored("Total.txt.unreadable-3"), "1*y*2*3");
  EXPECT_FALSE(has("Total.txt.unreadable-4"));
  EXPECT_NE(log().lines().back().find("kept under Total.txt.unreadable-2"), std::string::npos) << log().lines().back();
}

TEST_F(UnreadableAside, ARecordThatReadsWellIsNotCopied) {
  put("Total.txt", "1*2*3*4");
  Data::LoadTotalRun();
  EXPECT_FALSE(has("Total.txt.unreadable"));
  EXPECT_TRUE(log().lines().empty());
}

}  // namespace
