// Challenges, statistics and the leaderboard through the console, each case
// from a fresh data folder: runs started and ended in the game scene, the
// panels' buttons pressed as a player presses them, the records read back.
#include <algorithm>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runner_fixture.h"

namespace {

using namespace runner_test;

// Drives the real game through console scripts and compares the text it prints with exact expected
// lines. Each test joins kOpening, which lets 300 frames pass and hides the start panel, with runs
// ended by runEndingWith, button clicks and get or store get commands; play runs the script and
// has searches its output. Every script call is a new process on the test's own data folder, so a
// second call shows what was really saved. The leaderboard tests also rebuild the boards from the
// printed counters with runsIn, bestTen and boardText, and compare them with the stored record
// once undated has removed its dates.
const std::string kOpening = "frames 300\ncall UIManager.HidePanelStart\n";
// A run that ends at once with these totals and bests merged into the record:
// nothing moves between the console's commands, so the counters set here are
// the ones the end of the run merges.
std::string runEndingWith(const std::string& sets) {
  // The sets come after the second of play, so they replace whatever that second earned. Each
  // command in sets must end with a line break, or the OverGame call would be joined to the last
  // one.
  return "call GameController.StartGame\nseconds 1\n" + sets + "call GameController.OverGame\nframes 2\n";
}
// A text of several lines matches only if those lines follow each other directly in the output, so
// such a check also proves the order of the reads and that nothing was printed between them.
bool has(const std::string& out, const std::string& text) { return out.find(text) != std::string::npos; }

// Gives the tests a short way to run a script that is expected to succeed; tests that need extra
// arguments or the whole Outcome call script themselves.
class ChallengesConsoleTest : public RunnerTest {
protected:
  // EXPECT and not ASSERT, because GoogleTest's ASSERT macros return without a value and cannot be
  // used in a function that returns a string. After a failed script the test goes on with whatever
  // was printed.
  std::string play(const std::string& text) {
    const Outcome r = script(text);
    EXPECT_EQ(r.status, 0) << r.err;
    return r.out;
  }
};

// The first run gives 42000 + 165 = 42165 and the second adds 1 to the stored total, so the two
// reads stand on either side of the limit. The second run must not set _DistanceTotal again, since
// it relies on the first one's merge.
TEST_F(ChallengesConsoleTest, ALifetimeDistanceOfExactly42165IsNoMarathonAnd42166Is) {
  const std::string out =
      play(kOpening + runEndingWith("set Data._DistanceTotal 42000\nset Data._Distance1RunCurrent 165\n") +
           "get Data._DistanceTotal\nget Data._LegendaryActive[0]\nget ChallengeController._ScrollBar[0].size\n" +
           runEndingWith("set Data._Distance1RunCurrent 1\n") +
           "get Data._DistanceTotal\nget Data._LegendaryActive[0]\nstore get Legendary.txt\n");
  // The bar is already full at 42165 while the flag is still False: a full bar alone does not mean
  // the challenge is achieved.
  EXPECT_TRUE(has(out, "Data._DistanceTotal = 42165\nData._LegendaryActive[0] = False\n"
                       "ChallengeController._ScrollBar[0].size = 1\n"))
      << out;
  // The last read comes from the store, so the flag was also saved and not just set in memory.
  EXPECT_TRUE(has(out, "Data._DistanceTotal = 42166\nData._LegendaryActive[0] = True\nLegendary.txt = True*False*"))
      << out;
}

// The run ends with a distance of 42100 + 100 = 42200, past the marathon, and a coin total of 2500
// + 1 = 2501, with the score raised as well. Collecting row 4 then takes the count from 3 to 2 and
// the multiplier from 10 to 11.
TEST_F(ChallengesConsoleTest, ThreeAchievedInOneRunShowThreeOnBothBadgesAndCollectingOneMakesItElevenAndTwo) {
  // Kept as a string because it is read twice, before and after collecting; the badge must follow
  // the count both times.
  const std::string menuBadge = "get UI/Menu/Buttons/Challenges/Badge:SceneObject.active\n"
                                "get UI/Menu/Buttons/Challenges/Badge/Count:Label.text\n";
  const std::string overBadge = "get UI/GameOver/Card/Face/ChallengeNew:SceneObject.active\n"
                                "get UI/GameOver/Card/Face/ChallengeNew/Text:Label.text\n";
  const std::string out =
      play(kOpening +
           runEndingWith("set Data._DistanceTotal 42100\nset Data._Distance1RunCurrent 100\n"
                         "set Data._Score1RunCurrent 130000\nset Data._CoinTotal 2500\nset Data._CoinCurrent 1\n") +
           overBadge + "click UI/GameOver/Card/Face/Menu\nframes 1\n" + menuBadge +
           "click UI/Menu/Buttons/Challenges\nframes 1\nget UI/Challenges/Card/Face/SumCollect/Count:Label.text\n"
           "click UI/Challenges/Card/Face/Page0/Row4/Collect\nframes 1\n"
           "get Data._Multiplier\nstore get Money.txt\nstore get LegendaryCollect.txt\n"
           "get UI/Challenges/Card/Face/SumCollect/Count:Label.text\nget "
           "UI/Challenges/Card/Face/Page0/Row4/Icon:Image.sprite\n"
           "click UI/Challenges/Congratulation/Card/Face/Ok\nclick UI/Challenges/Card/Face/Back\nframes 1\n" +
           menuBadge + "click UI/Menu/Buttons/Back\nframes 1\n" + overBadge);
  // Three places show the same count: the game-over card, the menu's badge and the challenges
  // panel. The clicks between the reads print nothing, so the lines stand together.
  const std::string three = "UI/GameOver/Card/Face/ChallengeNew:SceneObject.active = True\n"
                            "UI/GameOver/Card/Face/ChallengeNew/Text:Label.text = 3 challenges to collect\n"
                            "UI/Menu/Buttons/Challenges/Badge:SceneObject.active = True\n"
                            "UI/Menu/Buttons/Challenges/Badge/Count:Label.text = 3\n"
                            "UI/Challenges/Card/Face/SumCollect/Count:Label.text = 3\n";
  EXPECT_TRUE(has(out, three)) << out;
  // Row 4 is index 4, the fifth entry, and only that one is marked as collected. In Money.txt the
  // 1 is the run's single coin and the 11 is the new multiplier.
  EXPECT_TRUE(has(out, "Data._Multiplier = 11\nMoney.txt = 1*0*11\n"
                       "LegendaryCollect.txt = False*False*False*False*True*False*"))
      << out;
  EXPECT_TRUE(
      has(out, "SumCollect/Count:Label.text = 2\nUI/Challenges/Card/Face/Page0/Row4/Icon:Image.sprite = MedalCoin\n"))
      << out;
  // Menu first this time, the reverse of the reads above: the script walks back from the
  // challenges to the menu and from there to the game-over panel.
  const std::string two = "UI/Menu/Buttons/Challenges/Badge:SceneObject.active = True\n"
                          "UI/Menu/Buttons/Challenges/Badge/Count:Label.text = 2\n"
                          "UI/GameOver/Card/Face/ChallengeNew:SceneObject.active = True\n"
                          "UI/GameOver/Card/Face/ChallengeNew/Text:Label.text = 2 challenges to collect\n";
  EXPECT_TRUE(has(out, two)) << out;
  // The multiplier is the player's from now on: a new process reads it back.
  const std::string later = play(kOpening + "call UIManager.ShowPopupMenu\nframes 1\nget Data._Multiplier\n");
  EXPECT_TRUE(has(later, "Data._Multiplier = 11\n")) << later;
}

// Everything a player could raise is raised far beyond need, with all five abilities at 5, so an
// index that is still False here cannot be reached by playing on.
TEST_F(ChallengesConsoleTest, ChallengesOneThreeTwelveAndFifteenNeverBecomeCollectable) {
  // For each index the flag and the collect button are read first and collecting is then tried
  // anyway. The attempt prints nothing; its effect would show in the multiplier read at the end.
  std::string reads;
  for (const char* i : {"1", "3", "12", "15"})
    reads += std::string("get Data._LegendaryActive[") + i + "]\nget ChallengeController._btnCollect[" + i + "]\n" +
             "call ChallengeController.CollectLegendary " + i + "\n";
  const std::string out = play(
      kOpening +
      "store set Abititi.txt 5*5*5*5*5\ncall Data.LoadAbilities\n"
      "call ChallengeController.Upgrade\n" +
      runEndingWith("set Data._DistanceTotal 999999999999\nset Data._CoinTotal 999999999999\n"
                    "set Data._Score1RunCurrent 2000000000\n") +
      "click UI/GameOver/Card/Face/Menu\nframes 1\n"
      "click UI/Menu/Buttons/Challenges\nframes 1\n" +
      reads + "get Data._SumLegendary\nget Data._Multiplier\nget UI/Challenges/Card/Face/Page0/Row1/Line:Label.text\n");
  for (const char* i : {"1", "3", "12", "15"})
    EXPECT_TRUE(has(out, std::string("Data._LegendaryActive[") + i + "] = False\nChallengeController._btnCollect[" + i +
                             "] = none\n"))
        << out;
  // Fifteen other challenges are waiting, so the totals did count, and the multiplier is still 10
  // after four attempts to collect.
  EXPECT_TRUE(has(out, "Data._SumLegendary = 15\nData._Multiplier = 10\n"
                       "UI/Challenges/Card/Face/Page0/Row1/Line:Label.text = Not reachable yet"))
      << out;
}

// The levels start at 1, 1, 1, 0, 0. Buying row 3 makes four of five, a bar of 4 / 5 = 0.8; buying
// row 4 makes 5 / 5 = 1. LoadAbilities is called because the script changes the record while the
// game is already running, and opening the menu loads the coins that pay for both.
TEST_F(ChallengesConsoleTest, FourAbilitiesAtOneFillFourFifthsAndTheFifthsFirstLevelAchievesWellRoundedAtOnce) {
  const std::string abilities = "UI/Store/Card/Face/AbilitiesPage/";
  const std::string out =
      play(kOpening +
           "store set Money.txt 10000*0*10\nstore set Abititi.txt 1*1*1*0*0\n"
           "call Data.LoadAbilities\ncall UIManager.ShowPopupMenu\nframes 1\n"
           "click UI/Menu/Buttons/Store\nframes 1\nclick UI/Store/Card/Face/AbilitiesTab\n"
           "click " +
           abilities +
           "Row3/Button\n"
           "get Data._ValueAbilities\nget ChallengeController._ScrollBar[6].size\nget Data._LegendaryActive[6]\n"
           "click " +
           abilities +
           "Row4/Button\n"
           "get Data._LegendaryActive[6]\nget ChallengeController._ScrollBar[6].size\nstore get Legendary.txt\n");
  EXPECT_TRUE(has(out, "ChallengeController._ScrollBar[6].size = 0.8\nData._LegendaryActive[6] = False\n")) << out;
  // No run is played between the purchase and these reads, so the purchase itself has to set the
  // flag and save it. Index 6 is the seventh entry of the record.
  EXPECT_TRUE(has(out, "Data._LegendaryActive[6] = True\nChallengeController._ScrollBar[6].size = 1\n"
                       "Legendary.txt = False*False*False*False*False*False*True*False*"))
      << out;
  // Saved with the purchase: a game closed before its next run keeps it.
  const std::string later =
      play(kOpening + "get Data._LegendaryActive[6]\ncall Data.LoadNumNew\nget Data._SumLegendary\n");
  // LoadNumNew comes before the read of _SumLegendary so that the count is made from the loaded
  // record.
  EXPECT_TRUE(has(later, "Data._LegendaryActive[6] = True\nData._SumLegendary = 1\n")) << later;
}

TEST_F(ChallengesConsoleTest, AFreshInstallationsStatisticsRead20xSevenZerosAndOneLogin) {
  std::string reads;
  for (int i = 0; i < 9; ++i) reads += "get PanelStatController._ListText[" + std::to_string(i) + "].text\n";
  const std::string out =
      play(kOpening + "call UIManager.ShowPopupMenu\nframes 1\nclick UI/Menu/Buttons/Statistics\nframes 1\n" + reads);
  std::string expected;
  // In the order of _ListText: the 20x stands at index 0 and the one login at index 5.
  const char* values[] = {"20x", "0", "0", "0", "0", "1", "0", "0", "0"};
  for (int i = 0; i < 9; ++i)
    expected += "PanelStatController._ListText[" + std::to_string(i) + "].text = " + values[i] + "\n";
  EXPECT_TRUE(has(out, expected)) << out;
}

// ---------------------------------------------------------------- the leaderboard

struct PlayedRun {
  long score, distance, coins;
};

// Picks up each run's three counters, in the order the runs were played. The gets must stay
// together and in this order in the script, or the pattern finds nothing.
std::vector<PlayedRun> runsIn(const std::string& out) {
  std::vector<PlayedRun> runs;
  const std::regex line(
      "Data._Score1RunCurrent = (\\d+)\nData._Distance1RunCurrent = (\\d+)\nData._CoinCurrent = (\\d+)\n");
  // The iterator refers to both the text and the regex without copying them, so line has to be a
  // named variable that outlives the loop.
  for (auto it = std::sregex_iterator(out.begin(), out.end(), line); it != std::sregex_iterator(); ++it)
    runs.push_back({std::stol((*it)[1]), std::stol((*it)[2]), std::stol((*it)[3])});
  return runs;
}

// The ten best by one measure, the earlier run first among equals.
std::vector<PlayedRun> bestTen(std::vector<PlayedRun> runs, long PlayedRun::*measure) {
  // The comparison is strict and the sort stable, so scores of 5, 9, 5 become 9, then the earlier
  // 5, then the later one. The runs come in by value, which leaves the caller's list in the order
  // of play.
  std::stable_sort(runs.begin(), runs.end(),
                   [&](const PlayedRun& a, const PlayedRun& b) { return a.*measure > b.*measure; });
  if (runs.size() > 10) runs.resize(10);
  return runs;
}

// Writes the boards as the game stores them, without dates: all score entries, then all distance
// entries, joined by asterisks. A single run of 50 points, distance 7 and no coins gives
// S:50:7:0*D:50:7:0.
std::string boardText(const std::vector<PlayedRun>& byScore, const std::vector<PlayedRun>& byDistance) {
  std::string text;
  for (const auto& [board, runs] : {std::pair{"S", byScore}, std::pair{"D", byDistance}})
    for (const PlayedRun& r : runs)
      text += std::string(text.empty() ? "" : "*") + board + ":" + std::to_string(r.score) + ":" +
              std::to_string(r.distance) + ":" + std::to_string(r.coins);
  return text;
}

// The stored record without its dates, and whether every date is one.
std::string undated(const std::string& out, bool& datesRead) {
  // Without a record the result is empty and datesRead keeps its earlier value. The 18 below is
  // the length of the text searched for here.
  const auto at = out.find("Leaderboard.txt = ");
  if (at == std::string::npos) return "";
  const std::string record = out.substr(at + 18, out.find('\n', at) - at - 18);
  // Matches a date only at the end of an entry, and $1 puts the asterisk back so that the entries
  // stay separated. A hyphen left over after the replacement means that some date had another
  // form.
  const std::regex date(":\\d{4}-\\d{2}-\\d{2}(\\*|$)");
  datesRead = std::regex_replace(record, date, "$1").find('-') == std::string::npos;
  return std::regex_replace(record, date, "$1");
}

TEST_F(ChallengesConsoleTest, TheLeaderboardKeepsTheTenBestOfFifteenRunsSurvivesARestartAndATieWithTheTenthStaysOut) {
  // Fifteen runs of different lengths: the autopilot plays each for a few
  // seconds, then the flying enemy catches the character (a capture is never
  // offered a revival) and the run ends three seconds later.
  std::string runs = kOpening + "autoplay slips off\n";
  // Fifteen runs for ten places, so five must drop off each board. The four seconds after the
  // capture outlast the three it takes for the run to end, and the fixed seed repeats the same
  // play.
  for (const int seconds : {3, 9, 1, 12, 5, 7, 2, 10, 4, 8, 6, 11, 0, 13, 3})
    runs += "call GameController.StartGame\nautoplay on\nseconds " + std::to_string(seconds) +
            "\nautoplay off\ncall GameController.collidedWithObstacle 2\nseconds 4\n"
            "get UI/GameOver:SceneObject.active\n"
            "get Data._Score1RunCurrent\nget Data._Distance1RunCurrent\nget Data._CoinCurrent\n";
  const Outcome first = script(runs + "store get Leaderboard.txt\n", {"--seed", "5"});
  ASSERT_EQ(first.status, 0) << first.err;
  const std::vector<PlayedRun> played = runsIn(first.out);
  // An ASSERT, since the code below reads the tenth entry by index and needs at least ten runs.
  ASSERT_EQ(played.size(), 15u) << first.out;
  size_t ended = 0;
  // Each step moves one character past the last match, so the same panel is not counted twice.
  // StartGame hides the game-over panel, so every True belongs to its own run.
  for (size_t at = 0; (at = first.out.find("UI/GameOver:SceneObject.active = True", at)) != std::string::npos; ++at)
    ++ended;
  EXPECT_EQ(ended, 15u) << first.out;

  const std::string expected = boardText(bestTen(played, &PlayedRun::score), bestTen(played, &PlayedRun::distance));
  bool dated = false;
  EXPECT_EQ(undated(first.out, dated), expected) << first.out;
  EXPECT_TRUE(dated) << first.out;

  // A new process reads the same boards, and the panel lists them.
  const std::vector<PlayedRun> top = bestTen(played, &PlayedRun::score);
  const Outcome again = script(kOpening + "store get Leaderboard.txt\ncall UIManager.ShowPopupMenu\nframes 1\n"
                                          "click UI/Menu/Buttons/Leaderboard\nframes 1\n"
                                          "get UI/Leaderboard/Card/Face/ScorePage/Row0/Score:Label.text\n"
                                          "get UI/Leaderboard/Card/Face/ScorePage/Row9/Score:Label.text\n");
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(undated(again.out, dated), expected) << again.out;
  EXPECT_TRUE(has(again.out, "ScorePage/Row0/Score:Label.text = " + std::to_string(top[0].score) + "\n")) << again.out;
  EXPECT_TRUE(has(again.out, "ScorePage/Row9/Score:Label.text = " + std::to_string(top[9].score) + "\n")) << again.out;

  // A run that scores exactly the tenth's score (and runs no farther than the
  // tenth longest) stays out, and the panel says nothing about it.
  const long shortest = bestTen(played, &PlayedRun::distance)[9].distance;
  // Both values have to be held down to the tenth's, because either board could take the run by
  // itself. The set distance also replaces what the one second of play covered.
  const Outcome tie = script(kOpening +
                             runEndingWith("set Data._Score1RunCurrent " + std::to_string(top[9].score) +
                                           "\nset Data._Distance1RunCurrent " + std::to_string(shortest) + "\n") +
                             "get UI/GameOver/Card/Face/Leaderboard:SceneObject.active\nstore get Leaderboard.txt\n");
  ASSERT_EQ(tie.status, 0) << tie.err;
  EXPECT_EQ(undated(tie.out, dated), expected) << tie.out;
  EXPECT_TRUE(has(tie.out, "UI/GameOver/Card/Face/Leaderboard:SceneObject.active = False\n")) << tie.out;

  // One point more and it is tenth on the score board.
  const Outcome better =
      script(kOpening + runEndingWith("set Data._Score1RunCurrent " + std::to_string(top[9].score + 1) + "\n") +
             "get UI/GameOver/Card/Face/Leaderboard/Text:Label.text\n");
  // The tie left the boards as they were, so this run meets the same tenth entry. It ranks #10
  // only while the ninth score is higher than the tenth; with two equal scores there it would pass
  // both.
  EXPECT_TRUE(has(better.out, "Leaderboard/Text:Label.text = #10 of your top scores\n")) << better.out;
}

// The record holds one good entry and one broken one. Logging is on only around the run, so the
// message has to come from there.
TEST_F(ChallengesConsoleTest, AnUnreadableLeaderboardIsSetAsideAndTheGameGoesOn) {
  const std::string out = play("store set Leaderboard.txt S:12:3:4:2026-01-01*S:oops\n" + kOpening + "log on\n" +
                               runEndingWith("set Data._Score1RunCurrent 50\nset Data._Distance1RunCurrent 7\n") +
                               "log off\nget UI/GameOver:SceneObject.active\nstore get Leaderboard.txt.unreadable\n");
  EXPECT_TRUE(has(out, "log: Leaderboard.txt: entry 1 (counting from 0) \"S:oops\"")) << out;
  // The whole old record is kept under the new name, the readable entry included.
  EXPECT_TRUE(
      has(out, "UI/GameOver:SceneObject.active = True\nLeaderboard.txt.unreadable = S:12:3:4:2026-01-01*S:oops\n"))
      << out;
  bool dated = false;
  const std::string later = play("store get Leaderboard.txt\n");
  // The distance board held nothing readable: the run is its only entry.
  EXPECT_EQ(undated(later, dated), "S:50:7:0*S:12:3:4*D:50:7:0") << later;
}

}  // namespace
