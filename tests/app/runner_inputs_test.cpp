// The runner against what may come from outside: content and recordings it
// must refuse cleanly, scene names that are paths, raw bytes in bad input,
// stored values out of range, a second game on the data folder and a full disk.
#include <signal.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runner_fixture.h"

namespace {

using namespace runner_test;

// One line on standard error and status 2: the way every bad input ends.
void expectRefused(const Outcome& r, const std::string& says) {
  EXPECT_EQ(r.status, 2) << r.err;
  EXPECT_NE(r.err.find(says), std::string::npos) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

TEST_F(RunnerTest, ANumberBeyondADoubleInContentIsAContentError) {
  const fs::path content = dir_ / "content";
  fs::create_directories(content / "scenes");
  std::ofstream(content / "scenes" / "Scene1.json")
      << "{\"objects\": [\n  {\"name\": \"A\", \"position\": [1e999, 0, 0]}]}\n";
  const Outcome r = run({"--headless", "--data-dir", (dir_ / "data").string(), "--content", content.string()});
  expectRefused(r, "Scene1.json at line 2, column 34: a number a double can hold");
}

TEST_F(RunnerTest, ARecordingBeyondTheCommandLinesLimitsIsRefused) {
  struct Case {
    const char* name;
    const char* text;
    const char* says;
  };
  const std::string h = "runner-input 2\nmade-by runner\nseed 1\n";
  const std::string rest =
      "screen 720 1280\ncontent 0000000000000000\nscene Scene1\nautoplay off\ndisplay headless\nstore fresh\n";
  const std::string ok = h + "frame-dt 0.02\n" + rest;
  const std::string texts[] = {h + "frame-dt 1e300\n" + rest + "end 1 0000000000000000\n",
                               h + "frame-dt 10\n" + rest + "end 500 0000000000000000\n",
                               ok + "9223372036854775807 tilt 0 0 1\nend 1 0000000000000000\n",
                               ok + "end 100000000 0000000000000000\n"};
  const Case cases[] = {
      {"frame time far above a second", texts[0].c_str(),
       "bad.rec:4: expected \"frame-dt SECONDS\" with a number of seconds above 0 and at most 1"},
      {"ten seconds a frame", texts[1].c_str(), "bad.rec:4:"},
      {"the last frame of all", texts[2].c_str(), "bad.rec:11:"},
      {"more frames than a recording holds", texts[3].c_str(),
       "bad.rec:11: expected \"end FRAMES HEX\" with a whole number of frames of at most 10000000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(dir_ / "bad.rec", std::ios::trunc) << c.text;
    expectRefused(run({"--headless", "--data-dir", (dir_ / "data").string(), "--replay", (dir_ / "bad.rec").string()}),
                  c.says);
  }
}

TEST_F(RunnerTest, ASceneNameIsANameNotAPath) {
  const fs::path outside = dir_ / "outside.json";
  std::ofstream(outside) << "{\"objects\": [{\"name\": \"Outside\"}]}";
  const std::string up = fs::relative(dir_, fs::path(RUNNER_CONTENT) / "scenes").string();
  for (const std::string& name : {up + "/outside", std::string(".."), std::string("sub\\scene")}) {
    SCOPED_TRACE(name);
    expectRefused(script("load " + name + "\nget Outside:Transform.position\n"), "a scene name");
  }
  // A name longer than the file system takes is a scene that is not there.
  expectRefused(script("load " + std::string(300, 'S') + "\n"), "no such scene file");
}

TEST_F(RunnerTest, RawBytesInAnErrorLineAreEscaped) {
  const Outcome r = script(std::string("get Data._N\x01ope\x1b\xff\n"));
  expectRefused(r, "Data has no field _N\\x01ope\\x1b\\xff");
  for (const char c : r.err) EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7f)) << static_cast<int>(c);
}

// The reproducer: a bank of -500 and a multiplier of -10 were taken as they stood.
TEST_F(RunnerTest, StoredValuesOutOfRangeAreKeptAsideNotPlayed) {
  ASSERT_EQ(script("store set Money.txt -500*-5*-10\nstore set Abititi.txt 1*99*2147483647\n").status, 0);
  const Outcome r =
      script("get Data._CoinAll\nget Data._GemAll\nget Data._Multiplier\nget Data._ValueAbilities[0]\n"
             "get Data._ValueAbilities[1]\nstore get Money.txt.unreadable\nstore get Abititi.txt.unreadable\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "Data._CoinAll = 0\nData._GemAll = 0\nData._Multiplier = 10\nData._ValueAbilities[0] = 1\n"
                   "Data._ValueAbilities[1] = 0\nMoney.txt.unreadable = -500*-5*-10\n"
                   "Abititi.txt.unreadable = 1*99*2147483647\n");
}

// The reproducer: two games on one data folder, and the store kept one
// game's progress over the other's. The second plays on a copy and says so.
TEST_F(RunnerTest, ASecondGameOnTheDataFolderPlaysWithACopy) {
  ASSERT_EQ(script("set Data._CoinAll 120\ncall Data.SaveMoney\n").status, 0);
  // The first game waits for its script on a pipe, holding the folder.
  int input[2];
  ASSERT_EQ(pipe(input), 0);
  const pid_t first = fork();
  ASSERT_NE(first, -1);
  if (first == 0) {
    ::dup2(input[0], 0);
    ::close(input[1]);
    ::dup2(::open("/dev/null", O_WRONLY), 1);
    const std::string data = (dir_ / "data").string();
    ::execl(RUNNER_PATH, RUNNER_PATH, "--headless", "--data-dir", data.c_str(), "--script", "-", nullptr);
    ::_exit(127);
  }
  ::close(input[0]);
  const std::string hello = "store get Money.txt\n";
  ASSERT_EQ(::write(input[1], hello.data(), hello.size()), static_cast<ssize_t>(hello.size()));
  // The lock is taken before the first line is read; wait until the lock file is there.
  for (int i = 0; i < 100 && !fs::exists(dir_ / "data" / "store.sqlite3.lock"); ++i) ::usleep(20000);
  ::usleep(300000);

  const Outcome second = script("get Data._CoinAll\nset Data._CoinAll 5\ncall Data.SaveMoney\n");
  EXPECT_EQ(second.status, 0) << second.err;
  EXPECT_EQ(second.out, "Data._CoinAll = 120\n");
  EXPECT_NE(second.err.find("in use by another running game"), std::string::npos) << second.err;

  const std::string save = "set Data._CoinAll 130\ncall Data.SaveMoney\nquit\n";
  ASSERT_EQ(::write(input[1], save.data(), save.size()), static_cast<ssize_t>(save.size()));
  ::close(input[1]);
  int status = 0;
  ::waitpid(first, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(script("store get Money.txt\n").out, "Money.txt = 130*0*10\n");
}

// The reproducer: with the disk full the store was set aside, and once the
// space was freed the game started on an empty store without a word.
TEST_F(RunnerTest, AFullDiskKeepsTheProgressAndSaysSo) {
  const fs::path data = dir_ / "data";
  if (::mount("tmpfs", data.c_str(), "tmpfs", 0, "size=96k") != 0)
    GTEST_SKIP() << "cannot mount a small file system here (" << std::strerror(errno) << ")";
  struct Unmount {
    fs::path at;
    ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
  } unmount{data};
  ASSERT_EQ(script("set Data._CoinAll 777\ncall Data.SaveMoney\n").status, 0);
  {
    std::ofstream filler(data / "filler", std::ios::binary);
    const std::string block(1024, 'x');
    for (int i = 0; i < 1024 && filler; ++i) filler.write(block.data(), block.size()).flush();
  }
  const Outcome full = script("get Data._CoinAll\nset Data._CoinAll 800\ncall Data.SaveMoney\n");
  EXPECT_EQ(full.status, 0) << full.err;
  EXPECT_EQ(full.out, "Data._CoinAll = 777\n");
  EXPECT_NE(full.err.find("cannot save into"), std::string::npos) << full.err;
  EXPECT_EQ(std::count(full.err.begin(), full.err.end(), '\n'), 1) << full.err;
  for (const auto& entry : fs::directory_iterator(data))
    EXPECT_EQ(entry.path().filename().string().find("unreadable"), std::string::npos) << entry.path();

  fs::remove(data / "filler");
  const Outcome freed = script("get Data._CoinAll\n");
  EXPECT_EQ(freed.out, "Data._CoinAll = 777\n") << freed.err;
  EXPECT_EQ(freed.err, "");
}

}  // namespace
