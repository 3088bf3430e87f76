// The local leaderboard: where a run goes on a board, the record's text both
// ways, and a record the game cannot read set aside with the runs before its
// bad entry kept.
#include "game/progress/Leaderboard.h"

#include <string>
#include <vector>

#include "progress_fixture.h"

namespace {

using Entry = Leaderboard::Entry;

// Each entry's distance is a tenth of its score, and coins and date are the same throughout, so 30
// becomes {30, 3, 1, "2026-01-02"}. Two equal scores therefore give two identical entries.
std::vector<Entry> boardOfScores(const std::vector<int32_t>& scores) {
  std::vector<Entry> board;
  for (const int32_t s : scores) board.push_back({s, s / 10, 1, "2026-01-02"});
  return board;
}

// One case for Insert, with the boards given as scores only, best first. The place counts from 0
// and is also the value Insert must return, so -1 goes with a boardAfter equal to board.
struct Placing {
  const char* name;
  std::vector<int32_t> board;
  int32_t run;
  int place;  // -1: stays out
  std::vector<int32_t> boardAfter;
};

const Placing kPlacings[] = {
    {"FirstRunOfAll", {}, 0, 0, {0}},
    {"BestGoesFirst", {30, 20, 10}, 40, 0, {40, 30, 20, 10}},
    {"ATieGoesAfterTheRunsItTies", {30, 20, 20, 10}, 20, 3, {30, 20, 20, 20, 10}},
    {"WorstGoesLastWhileThereIsRoom", {30, 20}, 5, 2, {30, 20, 5}},
    {"BeatingTheTenthPushesItOut",
     {100, 90, 80, 70, 60, 50, 40, 30, 20, 10},
     11,
     9,
     {100, 90, 80, 70, 60, 50, 40, 30, 20, 11}},
    {"TyingTheTenthStaysOut",
     {100, 90, 80, 70, 60, 50, 40, 30, 20, 10},
     10,
     -1,
     {100, 90, 80, 70, 60, 50, 40, 30, 20, 10}},
    {"BelowAFullBoardStaysOut",
     {100, 90, 80, 70, 60, 50, 40, 30, 20, 10},
     3,
     -1,
     {100, 90, 80, 70, 60, 50, 40, 30, 20, 10}},
    {"ABestRunOnAFullBoardDropsTheTenth",
     {100, 90, 80, 70, 60, 50, 40, 30, 20, 10},
     500,
     0,
     {500, 100, 90, 80, 70, 60, 50, 40, 30, 20}},
};

class LeaderboardPlacing : public ::testing::TestWithParam<Placing> {};

// Insert changes the board in place and takes a member pointer that picks the measure to order by,
// here the score. A run of 20 against {30, 20, 20, 10} passes the 30 and both 20s and lands at 3,
// in front of the 10.
TEST_P(LeaderboardPlacing, PutsTheRunAfterEveryEntryAtLeastAsGood) {
  const Placing& c = GetParam();
  std::vector<Entry> board = boardOfScores(c.board);
  // The distance and coins of 7 and the December date occur in none of the board's entries, so the
  // run can be told from an older entry with the same score.
  const Entry run{c.run, 7, 7, "2026-12-25"};
  EXPECT_EQ(Leaderboard::Insert(board, run, &Entry::score), c.place);
  std::vector<int32_t> scores;
  for (const Entry& e : board) scores.push_back(e.score);
  EXPECT_EQ(scores, c.boardAfter);
  // A place of -1 would turn into a huge index once cast to size_t, so the board is indexed only
  // when the run went in. The whole entry is compared, since the score list above looks the same
  // whichever of two tied entries comes first.
  if (c.place >= 0) {
    EXPECT_EQ(board[static_cast<size_t>(c.place)], run);
  }
}

INSTANTIATE_TEST_SUITE_P(Runs, LeaderboardPlacing, ::testing::ValuesIn(kPlacings),
                         [](const auto& info) { return std::string(info.param.name); });

class LeaderboardRecord : public ProgressTest {};

// AddRun takes the run from the current-run fields of Data, so these must be set before the call.
// It returns the run's place on each board, and both are 0 because the store starts empty.
TEST_F(LeaderboardRecord, ARunIsSavedOnBothBoardsDatedAndReadBackTheSame) {
  Data::_Score1RunCurrent = 401060;
  Data::_Distance1RunCurrent = 9278;
  Data::_CoinCurrent = 1110;
  const Leaderboard::Places places = Leaderboard::AddRun();
  EXPECT_EQ(places.score, 0);
  EXPECT_EQ(places.distance, 0);
  const std::string text = stored("Leaderboard.txt");
  // The date depends on the day the test runs, so only the length is compared here, with
  // YYYY-MM-DD holding the place of its ten characters. It is an ASSERT because the substr calls
  // below count on text of this shape.
  ASSERT_EQ(text.size(), std::string("S:401060:9278:1110:YYYY-MM-DD*D:401060:9278:1110:YYYY-MM-DD").size()) << text;
  EXPECT_EQ(text.rfind("S:401060:9278:1110:", 0), 0u) << text;
  // The date is the ten characters before the star. The prefix "S:401060:9278:1110:" is 19 long
  // and the star sits at 29, so the cut starts at 19. The distance entry must then carry the same
  // date.
  const std::string date = text.substr(text.find('*') - 10, 10);
  EXPECT_EQ(text.substr(text.find('*') + 1), "D:401060:9278:1110:" + date);

  const Leaderboard::Boards boards = Leaderboard::Load();
  ASSERT_EQ(boards.byScore.size(), 1u);
  EXPECT_EQ(boards.byScore[0], (Entry{401060, 9278, 1110, date}));
  EXPECT_EQ(boards.byDistance, boards.byScore);
  EXPECT_TRUE(log().lines().empty());
}

TEST_F(LeaderboardRecord, TheTwoBoardsOrderTheSameRunsEachByItsOwnMeasure) {
  // The two runs lead on opposite measures: 900 against 200 in distance, 800 against 100 in score.
  // The boards must come out in opposite orders, so one order used for both would show.
  const Entry longSlow{100, 900, 1, "2026-01-01"}, shortFast{800, 200, 2, "2026-01-02"};
  Leaderboard::Boards boards;
  for (const Entry& e : {longSlow, shortFast}) {
    Leaderboard::Insert(boards.byScore, e, &Entry::score);
    Leaderboard::Insert(boards.byDistance, e, &Entry::distance);
  }
  Leaderboard::Save(boards);
  EXPECT_EQ(stored("Leaderboard.txt"),
            "S:800:200:2:2026-01-02*S:100:900:1:2026-01-01*D:100:900:1:2026-01-01*D:800:200:2:2026-01-02");
  const Leaderboard::Boards back = Leaderboard::Load();
  EXPECT_EQ(back.byScore, boards.byScore);
  EXPECT_EQ(back.byDistance, boards.byDistance);
}

// One unreadable text, how many entries before the bad one survive on each board, and the part of
// the log line that names the bad entry.
struct BadBoard {
  const char* name;
  const char* text;
  size_t scoreEntriesKept;
  size_t distanceEntriesKept;
  const char* where;
};

// Entries are counted across the whole text, not per board. The fields after the board letter are
// score, distance, coins and date, so in DistancesOutOfOrder it is the rise from 1 to 2 that
// fails, while the scores tie at 9. 2147483648 is one more than an int32_t can hold. In
// ElevenScores ten entries fit, and the eleventh is entry 10.
const BadBoard kBadBoards[] = {
    {"NotARecordOfRuns", "hello", 0, 0, "entry 0 (counting from 0) \"hello\""},
    {"LetterInAScore", "S:9:1:1:2026-01-01*S:8x:1:1:2026-01-01", 1, 0,
     "entry 1 (counting from 0) \"S:8x:1:1:2026-01-01\""},
    {"NegativeCoins", "S:9:1:-1:2026-01-01", 0, 0, "entry 0"},
    {"ScoreBeyond32Bits", "S:2147483648:1:1:2026-01-01", 0, 0, "entry 0"},
    {"NoDate", "S:9:1:1", 0, 0, "entry 0"},
    {"DateNotADate", "S:9:1:1:yesterday", 0, 0, "entry 0"},
    {"UnknownBoard", "S:9:1:1:2026-01-01*X:9:1:1:2026-01-01", 1, 0, "entry 1"},
    {"ScoresOutOfOrder", "S:5:1:1:2026-01-01*S:9:1:1:2026-01-01", 1, 0, "entry 1"},
    {"DistancesOutOfOrder", "D:9:1:1:2026-01-01*D:9:2:1:2026-01-01", 0, 1, "entry 1"},
    {"ScoreAfterTheDistanceBoard", "D:9:1:1:2026-01-01*S:9:1:1:2026-01-01", 0, 1, "entry 1"},
    {"EmptyEntry", "S:9:1:1:2026-01-01**D:9:1:1:2026-01-01", 1, 0, "entry 1 (counting from 0) \"\""},
    {"ElevenScores",
     "S:11:1:1:2026-01-01*S:10:1:1:2026-01-01*S:9:1:1:2026-01-01*S:8:1:1:2026-01-01*S:7:1:1:2026-01-01*"
     "S:6:1:1:2026-01-01*S:5:1:1:2026-01-01*S:4:1:1:2026-01-01*S:3:1:1:2026-01-01*S:2:1:1:2026-01-01*"
     "S:1:1:1:2026-01-01",
     10, 0, "entry 10"},
};

class UnreadableLeaderboard : public ProgressTest, public ::testing::WithParamInterface<BadBoard> {};

// One Load has to do three things: return the entries before the bad one, copy the whole original
// text to the .unreadable key, and log a single line.
TEST_P(UnreadableLeaderboard, IsReadUpToItsBadEntryAndKeptAside) {
  const BadBoard& c = GetParam();
  put("Leaderboard.txt", c.text);
  const Leaderboard::Boards boards = Leaderboard::Load();
  EXPECT_EQ(boards.byScore.size(), c.scoreEntriesKept);
  EXPECT_EQ(boards.byDistance.size(), c.distanceEntriesKept);
  EXPECT_EQ(stored("Leaderboard.txt.unreadable"), c.text);
  // An ASSERT, because the checks below index the first line.
  ASSERT_EQ(log().lines().size(), 1u);
  EXPECT_NE(log().lines()[0].find(std::string("Leaderboard.txt: ") + c.where), std::string::npos) << log().lines()[0];
  EXPECT_NE(log().lines()[0].find("kept under Leaderboard.txt.unreadable"), std::string::npos) << log().lines()[0];

  // The next run is saved over it; the text set aside stays.
  Data::_Score1RunCurrent = 3;
  Leaderboard::AddRun();
  // With one entry kept, the run makes two. With ten kept the count stays at ten: the scores are
  // 11 down to 2, so the run of 3 goes in after the equal 3 and pushes out the 2.
  EXPECT_EQ(Leaderboard::Load().byScore.size(), c.scoreEntriesKept + (c.scoreEntriesKept < Leaderboard::kSize ? 1 : 0));
  EXPECT_EQ(stored("Leaderboard.txt.unreadable"), c.text);
  EXPECT_FALSE(has("Leaderboard.txt.unreadable-2"));
}

INSTANTIATE_TEST_SUITE_P(Records, UnreadableLeaderboard, ::testing::ValuesIn(kBadBoards),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
