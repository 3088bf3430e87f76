// The runner driven the way outside checks drive it: a command line, a
// script on standard input, and what comes out.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runner_fixture.h"

namespace {

using namespace runner_test;

TEST_F(RunnerTest, SavesTheMoneyRecordWithTheDefaultMultiplier) {
  const Outcome r = script("get Data._Multiplier\ncall Data.SaveMoney\nstore get Money.txt\n");
  EXPECT_EQ(r.status, 0) << r.err;
  // The record joins coins, gems and multiplier with `*`, so a fresh store with no earnings gives
  // 0*0*10.
  EXPECT_EQ(r.out, "Data._Multiplier = 10\nMoney.txt = 0*0*10\n");
  EXPECT_EQ(r.err, "");
}

TEST_F(RunnerTest, ProgressSurvivesARestart) {
  ASSERT_EQ(script("set Data._CoinAll 120\nset Data._GemAll 3\ncall Data.SaveMoney\n").status, 0);
  // This is a new process, so the 120 and the 3 can reach it only through what SaveMoney left in
  // the data folder.
  const Outcome r = script("call Data.LoadMoney\nget Data._CoinAll\nget Data._GemAll\n");
  EXPECT_EQ(r.out, "Data._CoinAll = 120\nData._GemAll = 3\n") << r.err;
}

TEST_F(RunnerTest, PrintsValuesInTheRecordLayouts) {
  // Covers one value of each layout: a whole array, one element of it, an element that is itself a
  // `*` list, a number too large for 32 signed bits (3000000000 is above 2147483647), and a flag
  // that is set as `false` but printed as `False`.
  const Outcome r =
      script("get Data._ActivePowerUp\nget Data._ActivePowerUp[1]\nget Data._PriceAbilities[0]\n"
             "set Data._DistanceTotal 3000000000\nget Data._DistanceTotal\nset Data._Music false\nget Data._Music\n"
             "get time.scale\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "Data._ActivePowerUp = [True, False, False, False, False]\n"
                   "Data._ActivePowerUp[1] = False\n"
                   "Data._PriceAbilities[0] = 5000*10000*17000*27000*40000\n"
                   "Data._DistanceTotal = 3000000000\n"
                   "Data._Music = False\n"
                   "time.scale = 1\n");
}

TEST_F(RunnerTest, FramesAndStepsAdvanceTheClocks) {
  const Outcome r = script("frames 60\nget time.time\nsteps 10\nget time.time\nseconds 1\nget time.time\n");
  EXPECT_EQ(r.status, 0) << r.err;
  // 60 frames of 1/60 s; 10 steps of 0.02 s at 60 frames a second take 12 frames.
  EXPECT_EQ(r.out, "time.time = 1\ntime.time = 1.2\ntime.time = 2.2\n");
}

TEST_F(RunnerTest, SameScriptSameSeedSameOutput) {
  const std::string text = "frames 30\nset Data._CoinAll 77\ncall Data.SaveMoney\nstore get Money.txt\nget time.time\n"
                           "call Data.LoadNumNew\nget Data._SumPower\n";
  const Outcome a = script(text, {"--seed", "42"});
  // The first run saved 77 coins. Without an empty folder the second run would start from that
  // progress, and the two would no longer be the same experiment.
  fs::remove_all(dir_ / "data");
  fs::create_directories(dir_ / "data");
  const Outcome b = script(text, {"--seed", "42"});
  EXPECT_EQ(a.status, 0) << a.err;
  EXPECT_EQ(a.out, b.out);
}

// The piece sequence followed without a character: each switch by hand,
// the piece left behind retired by hand, the numbers read back.
TEST_F(RunnerTest, TheTrackCanBeWalkedFromTheConsole) {
  std::string text = "frames 1\nget PatchesRandomizer.goCurrentPatch:MapScripts.Index\n";
  // Each round prints the number of the piece ahead, switches to it, then turns off the piece just
  // left. The order matters: the number has to be read before createNewPatch moves the sequence
  // on.
  for (int i = 0; i < 30; ++i)
    text += "get PatchesRandomizer.goNextPatch:MapScripts.Index\ncall PatchesRandomizer.createNewPatch\n"
            "set PatchesRandomizer.goPreviousPatch:SceneObject.active False\n";
  text += "get Settings:RenderSettings.skybox\n";
  const Outcome a = script(text, {"--seed", "9"});
  ASSERT_EQ(a.status, 0) << a.err;
  std::vector<int> numbers;
  std::istringstream lines(a.out);
  for (std::string line; std::getline(lines, line);)
    if (line.find("MapScripts.Index = ") != std::string::npos)
      numbers.push_back(std::stoi(line.substr(line.find("= ") + 2)));
  // One number for the starting piece and one for each of the 30 rounds. The count also proves
  // that no line was lost before the pairs below are compared.
  ASSERT_EQ(numbers.size(), 31u);
  EXPECT_EQ(numbers[0], 0);
  EXPECT_GE(numbers[1], 2);
  // Starts at 2 because the step from the starting piece 0 to the first random one follows its own
  // rule, checked just above.
  for (size_t i = 2; i < numbers.size(); ++i) {
    // Numbers run in groups of seven. Inside a group the next piece is the following number, so 9
    // must lead to 10. After the last of a group the sequence may go to the first piece of
    // another, so 14 may lead to 15, but also to 1, 8 or 22.
    const int k = numbers[i - 1], next = numbers[i];
    EXPECT_TRUE(next == k + 1 || (k % 7 == 0 && next % 7 == 1)) << k << " then " << next;
  }
  EXPECT_NE(a.out.find("skybox = Sky_"), std::string::npos) << a.out;
  // The second walk needs the same seed and the same empty store; then the whole output must
  // match, the skybox name included.
  fs::remove_all(dir_ / "data");
  fs::create_directories(dir_ / "data");
  EXPECT_EQ(script(text, {"--seed", "9"}).out, a.out);
}

// One input the runner must refuse. Empty `args` selects the usual script command line on the
// test's data folder, and `script` is what standard input holds. `printedBefore` is the entire
// expected standard output, not a part of it.
struct BadInput {
  const char* name;
  std::vector<std::string> args;
  const char* script;
  const char* message;  // part of the one line on standard error
  const char* printedBefore;
};

// GoogleTest finds this by its name and parameter type and prints the case name in a failure,
// where it would otherwise dump the bytes of the struct.
void PrintTo(const BadInput& c, std::ostream* os) { *os << c.name; }

class RunnerRefuses : public RunnerTest, public ::testing::WithParamInterface<BadInput> {};

TEST_P(RunnerRefuses, WithOneLineAndStatusTwo) {
  const BadInput& c = GetParam();
  std::vector<std::string> args = c.args;
  if (args.empty()) args = {"--headless", "--data-dir", (dir_ / "data").string(), "--script", "-"};
  const Outcome r = run(args, c.script);
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  // Exactly one newline means one line of message: a second complaint, or a message without its
  // line end, fails here.
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  EXPECT_EQ(r.out, c.printedBefore);
}

// The lambda at the end turns each case name into the test's suffix, so names must be unique and
// made of letters, digits or underscores. Two cases sit on limits: _ActivePowerUp has five
// elements, so index 5 is the first one outside, and 3000000000 is a whole number but does not fit
// 32 signed bits.
INSTANTIATE_TEST_SUITE_P(
    Inputs, RunnerRefuses,
    ::testing::Values(BadInput{"UnknownFlag", {"--fly"}, "", "unknown option \"--fly\"", ""},
                      BadInput{"FlagWithoutValue", {"--seed"}, "", "--seed needs a number", ""},
                      BadInput{"BadSeed", {"--seed", "-3"}, "", "--seed needs a whole number", ""},
                      BadInput{"BadFrameTime", {"--frame-dt", "0"}, "", "--frame-dt needs seconds above 0", ""},
                      BadInput{"UnknownCommand",
                               {},
                               "get Data._Multiplier\njump\nget Data._GemAll\n",
                               "line 2: unknown command \"jump\"",
                               "Data._Multiplier = 10\n"},
                      BadInput{"UnknownClass", {}, "get Nothing._X\n", "no class named Nothing", ""},
                      BadInput{"UnknownField", {}, "get Data._Nope\n", "Data has no field _Nope", ""},
                      BadInput{
                          "NoObject", {}, "get Nowhere/Thing:Transform.position\n", "no object at Nowhere/Thing", ""},
                      BadInput{"IndexOutOfRange", {}, "get Data._ActivePowerUp[5]\n", "index 5 is out of range", ""},
                      BadInput{"ValueOfWrongType", {}, "set Data._CoinAll lots\n", "expected a whole number", ""},
                      BadInput{"ValueOutOfRange", {}, "set Data._CoinAll 3000000000\n", "expected a whole number", ""},
                      BadInput{"UnknownOperation", {}, "call Data.Explode\n", "Data has no operation Explode", ""},
                      BadInput{"ArgumentNotTaken", {}, "call Data.SaveMoney 3\n", "SaveMoney takes no argument", ""},
                      BadInput{"UnknownScene", {}, "load Nowhere\n", "Nowhere.json: no such scene file", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunnerTest, AContentErrorNamesTheFileAndTheLine) {
  const fs::path content = dir_ / "content";
  fs::create_directories(content / "scenes");
  // The comma after "A" has no member behind it, which JSON does not allow. It stands on the third
  // line of the text; the column is left open in the check below.
  std::ofstream(content / "scenes" / "Scene1.json") << "{\n  \"objects\": [\n    { \"name\": \"A\", }\n  ]\n}\n";
  const Outcome r = run({"--headless", "--data-dir", (dir_ / "data").string(), "--content", content.string()});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("Scene1.json at line 3, column"), std::string::npos) << r.err;
}

TEST_F(RunnerTest, AContentErrorNamesThePlaceInsideTheFile) {
  const fs::path content = dir_ / "content";
  fs::create_directories(content / "scenes");
  // This text is well-formed JSON, so the error comes from its meaning and is reported by path.
  // Indexes count from 0: object "B" is /objects/1 and its single component is /components/0.
  std::ofstream(content / "scenes" / "Scene1.json")
      << R"({"objects": [{"name": "A"}, {"name": "B", "components": [{"type": "NoSuchThing"}]}]})";
  const Outcome r = run({"--headless", "--data-dir", (dir_ / "data").string(), "--content", content.string()});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("at /objects/1/components/0/type: no component class named \"NoSuchThing\""), std::string::npos)
      << r.err;
}

TEST_F(RunnerTest, ACorruptStoreIsSetAsideAndTheGameStarts) {
  // Plain text under the store's file name, so it cannot be opened as an SQLite database.
  std::ofstream(dir_ / "data" / "store.sqlite3") << "these are not the saves you are looking for";
  const Outcome r = script("get Data._Multiplier\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "Data._Multiplier = 10\n");
  EXPECT_NE(r.err.find("moved it to"), std::string::npos) << r.err;
  // The new name ends in a part the test does not know, so the file is found by its prefix.
  // Comparing the bytes shows that the old store was moved whole, not rewritten.
  bool setAside = false;
  for (const auto& e : fs::directory_iterator(dir_ / "data"))
    if (e.path().filename().string().find("store.sqlite3.unreadable-") == 0)
      setAside = slurp(e.path()) == "these are not the saves you are looking for";
  EXPECT_TRUE(setAside);
}

TEST_F(RunnerTest, ARecordedRunReplaysToTheSameState) {
  const std::string rec = (dir_ / "run.rec").string();
  const Outcome recorded = script("swipe left\ntilt 0.4\nframes 40\nhash\n", {"--record", rec});
  ASSERT_EQ(recorded.status, 0) << recorded.err;
  // From the same saved progress as the recorded run started with: the game
  // counts every start in the store, so the recorded run's store differs now.
  const Outcome replayed = run({"--headless", "--data-dir", (dir_ / "replay-data").string(), "--replay", rec});
  ASSERT_EQ(replayed.status, 0) << replayed.err;
  // Skips the 7 characters of "hash = " and takes the 16 hex digits behind them.
  const std::string hash = recorded.out.substr(recorded.out.find("hash = ") + 7, 16);
  // The replay is given no script, so its frame count and hash come from the JSON it prints at the
  // end. The 40 frames of the recorded script must all be there, and the state must agree with the
  // hash the console gave.
  EXPECT_NE(replayed.out.find("\"frames\":40,"), std::string::npos) << replayed.out;
  EXPECT_NE(replayed.out.find("\"hash\":\"" + hash + "\""), std::string::npos) << replayed.out;
}

TEST_F(RunnerTest, ABrokenRecordingIsRefused) {
  std::ofstream(dir_ / "bad.rec") << "runner-input 2\nmade-by runner\nseed twelve\n";
  const Outcome r = run({"--headless", "--replay", (dir_ / "bad.rec").string()});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("bad.rec:3"), std::string::npos) << r.err;
}

// The size a PNG file gives in its header, or 0 x 0 when it is not one.
std::pair<uint32_t, uint32_t> pngSize(const fs::path& file) {
  const std::string png = slurp(file);
  // The signature takes 8 bytes, and the first chunk's length and type take 8 more. Width then
  // starts at byte 16 and height at byte 20, so 24 bytes are the least that can be read.
  if (png.size() < 24 || png.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return {0, 0};
  // Reads four bytes, highest first: 00 00 02 D0 gives 2 * 256 + 208 = 720. The cast to uint8_t
  // matters where char is signed, since D0 would otherwise be widened to a negative number and
  // spoil the upper bits.
  auto be = [&](size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<uint8_t>(png[at + i]);
    return v;
  };
  return {be(16), be(20)};
}

TEST_F(RunnerTest, SavesAPictureOfTheEndOfAHeadlessRun) {
  const fs::path shot = dir_ / "end.png";
  // Half a second at the default 60 frames a second is the 30 frames looked for below.
  const Outcome r =
      run({"--headless", "--data-dir", (dir_ / "data").string(), "--seconds", "0.5", "--screenshot", shot.string()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("\"frames\":30,"), std::string::npos) << r.out;
  EXPECT_EQ(pngSize(shot), (std::pair<uint32_t, uint32_t>{720, 1280}));
}

TEST_F(RunnerTest, TheConsoleSavesPicturesInAHeadlessRunToo) {
  const fs::path shot = dir_ / "mid.png";
  // Four frames of 1/60 s end at 0.0667 s. Had the picture advanced the game by a frame of its
  // own, the clock would show 0.0833.
  const Outcome r = script("frames 2\nscreenshot " + shot.string() + "\nframes 2\nget time.time\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(pngSize(shot), (std::pair<uint32_t, uint32_t>{720, 1280}));
  EXPECT_NE(r.out.find("time.time = 0.0666"), std::string::npos) << r.out;  // the picture took no frame
}

TEST_F(RunnerTest, APictureThatCannotBeSavedIsAFailure) {
  // The parent folders do not exist, so the file cannot be created; the runner must report that
  // through its status too, not only in words.
  const Outcome r = run({"--headless", "--data-dir", (dir_ / "data").string(), "--screenshot",
                         (dir_ / "missing" / "folder" / "x.png").string()});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("no screenshot"), std::string::npos) << r.err;
}

TEST_F(RunnerTest, StatsTellWhatTheFramesCost) {
  const Outcome r = run({"--headless", "--data-dir", (dir_ / "data").string(), "--seconds", "1", "--stats"});
  ASSERT_EQ(r.status, 0) << r.err;
  const size_t at = r.out.find("{\"stats\":{\"frames\":60,\"logic_us\":{\"p50\":");
  ASSERT_NE(at, std::string::npos) << r.out;
  // Keeps everything from the stats to the end of the output, so the last check of this test sees
  // the newline that closes the output.
  const std::string line = r.out.substr(at);
  for (const char* key : {"\"p99\":", "\"p999\":", "\"max\":", "\"allocs_per_frame\":", "\"rss_mb\":",
                          "\"startup_ms\":", "\"first_frame_ms\":"})
    EXPECT_NE(line.find(key), std::string::npos) << key << " in " << line;
  EXPECT_EQ(line.find("draw_ms"), std::string::npos) << "drawing is only timed in a window";
  EXPECT_EQ(line.back(), '\n');
}

// The game scene at 60 frames a second and 50 physics steps: the drawn
// character moves in every running frame, and the autopilot's swipes are
// timed to their first drawn answer.
TEST_F(RunnerTest, TheDrawnCharacterMovesInEveryRunningFrame) {
  const Outcome r = run({"--headless", "--data-dir", (dir_ / "data").string(), "--seed", "2", "--autoplay", "--seconds",
                         "40", "--stats"});
  ASSERT_EQ(r.status, 0) << r.err;
  const size_t at = r.out.find("{\"stats\":");
  ASSERT_NE(at, std::string::npos) << r.out;
  const std::string line = r.out.substr(at);
  // The comma after the number belongs to the search: it pins the value to exactly 0.000, so a
  // single still frame large enough to show in three decimals fails.
  EXPECT_NE(line.find("\"still_frames\":0.000,"), std::string::npos) << line;
  // The sanitizer build counts no allocations.
  if (line.find("\"allocs_per_frame\":null") == std::string::npos) {
    EXPECT_NE(line.find("\"steady\":"), std::string::npos) << line;
  }
  EXPECT_NE(line.find("\"fps\":null"), std::string::npos) << "frames per second are a window's: " << line;
  const size_t swipes = line.find("\"swipes\":");
  ASSERT_NE(swipes, std::string::npos) << line;
  // The key with its quotes and colon is 9 characters long; stoi starts behind it and stops at the
  // first character that is not a digit.
  EXPECT_GT(std::stoi(line.substr(swipes + 9)), 0) << line;
}

// The same seed and the same script give the same run, to the hash of the
// game's state, with the autopilot swiping and tilting through a run; the
// drawn poses between steps are not game state.
TEST_F(RunnerTest, TheSameSeedAndScriptGiveTheSameHash) {
  const std::string session = "frames 300\nautoplay on\nframes 3000\nhash\n";
  std::string hashes[2];
  for (std::string& hash : hashes) {
    // Saved progress is part of the starting state, so each pass begins with no data folder at
    // all.
    std::filesystem::remove_all(dir_ / "data");
    const Outcome r = script(session, {"--seed", "7"});
    ASSERT_EQ(r.status, 0) << r.err;
    const size_t at = r.out.find("hash = ");
    ASSERT_NE(at, std::string::npos) << r.out;
    hash = r.out.substr(at + 7, 16);
  }
  EXPECT_EQ(hashes[0], hashes[1]);
}

// In the game scene the character's update runs before the swipe
// recogniser's; still, a swipe is acted on in the frame it is recognised.
TEST_F(RunnerTest, ASwipeIsActedOnInTheFrameItIsRecognised) {
  struct Case {
    const char *name, *to, *answer;
  };
  // Both swipes start at 360 800 and cover 300 units, one to y 500 and one to y 1100. Duck is the
  // smaller y, so y grows upwards here.
  for (const Case& c :
       {Case{"duck", "360 500", "PlayerControler.bInDuck"}, Case{"jump", "360 1100", "PlayerControler.bJumpFlag"}}) {
    std::filesystem::remove_all(dir_ / "data");
    // Into a run on the ground, the autopilot's hands off; the press, then
    // the move that makes it a swipe.
    const std::string session = std::string("frames 300\nautoplay on\nframes 700\nautoplay off\n") +
                                "get PlayerControler.bInAir\nget " + c.answer + "\npress 360 800\nframes 1\nmove " +
                                c.to + "\nframes 1\nget " + c.answer + "\n";
    const Outcome r = script(session, {"--seed", "7"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The starting condition: on the ground, with the answer not yet given. If the character were
    // already ducking or jumping, the True below would prove nothing.
    const std::string before = std::string("PlayerControler.bInAir = False\n") + c.answer + " = False\n";
    ASSERT_EQ(r.out.rfind(before, 0), 0u) << c.name << ": " << r.out;
    // Just one frame lies between the move and this reading, so an answer that came a frame late
    // would still print False.
    EXPECT_EQ(r.out.substr(before.size()), std::string(c.answer) + " = True\n") << c.name;
  }
}

TEST_F(RunnerTest, HelpAndVersion) {
  const Outcome help = run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--script FILE|-"), std::string::npos);
  EXPECT_NE(help.out.find("--screenshot FILE"), std::string::npos);
  const Outcome version = run({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("runner ", 0), 0u);
}

}  // namespace

namespace {

// Gives -1 when the distance was never printed, which the lower bound in the test below then
// rejects.
int distanceIn(const std::string& out) {
  const std::string key = "Data._Distance1RunCurrent = ";
  const size_t at = out.find(key);
  return at == std::string::npos ? -1 : std::stoi(out.substr(at + key.size()));
}

}  // namespace

// Whatever the frame rate (the window's cap: 60, 120, unlimited on a 144 Hz
// display), the run covers the same ground in the same game time.
TEST_F(RunnerTest, TheRunGoesAtTheSameSpeedAtEveryFrameRate) {
  const char* run = "call GameController.StartGame\nseconds 1\ncall PlayerControler.ActiveFly True\nautoplay on\n"
                    "seconds 30\nget Data._Distance1RunCurrent\n";
  std::vector<int> distances;
  // The 30 seconds take about 1800, 3600 and 4320 frames at these three frame times.
  for (const char* dt : {"0.0166666667", "0.0083333333", "0.0069444444"}) {
    const Outcome r = script(run, {"--seed", "5", "--frame-dt", dt});
    ASSERT_EQ(r.status, 0) << r.err;
    distances.push_back(distanceIn(r.out));
  }
  // Without this floor, three runs that never moved, or three missing readings of -1, would agree
  // with each other and pass.
  ASSERT_GT(distances[0], 1000);
  // The allowance follows the first distance: at 2000 the others may differ by 20.
  for (int d : distances) EXPECT_NEAR(d, distances[0], distances[0] / 100.0) << "within 1 %";
}

// Headless the log goes to the terminal only when the console asks for it
// ("log on"); --verbose is taken (it is for the window's terminal).
TEST_F(RunnerTest, VerboseIsAnOptionAndTheConsoleStillEchoesTheLogWhenAsked) {
  const Outcome help = run({"--help"});
  EXPECT_NE(help.out.find("--verbose"), std::string::npos);
  // Only --verbose is given here, and standard output must stay free of log lines. The next run
  // plays the same two commands, so `log on` is what makes the difference.
  const Outcome quiet = script("call GameController.StartGame\nframes 2\n", {"--verbose"});
  ASSERT_EQ(quiet.status, 0) << quiet.err;
  EXPECT_EQ(quiet.out.find("log: "), std::string::npos);
  // `log on` comes first so that the messages of StartGame and of both frames can be echoed.
  const Outcome echoed = script("log on\ncall GameController.StartGame\nframes 2\n");
  EXPECT_NE(echoed.out.find("log: "), std::string::npos) << "the settings' switch (off) does not mute the console";
}
