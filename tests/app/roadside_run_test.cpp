// The roadside props and the ground chaser in the game's own scene, played
// by the autopilot through the runner's console.
#include <cmath>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "runner_fixture.h"

namespace {

using namespace runner_test;

class RoadsideRun : public RunnerTest {
protected:
  // The x of every printed `PATH = (x, y, z)` line for PATH, in order.
  static std::vector<float> xs(const std::string& out, const std::string& path) {
    std::vector<float> found;
    std::istringstream in(out);
    const std::string head = path + " = (";
    for (std::string line; std::getline(in, line);)
      if (line.rfind(head, 0) == 0) found.push_back(std::stof(line.substr(head.size())));
    return found;
  }
};

// Each call-out plays on the track's sound source: its clip names the prop.
TEST_F(RoadsideRun, EveryKindOfPropCallsOutAsTheCharacterPassesItInARun) {
  std::string text = "autoplay on\ncall GameController.StartGame\n";
  for (int i = 0; i < 1600; ++i)
    text += "seconds 0.125\nget SoundObstruct:AudioSource.clip\nget SoundObstruct:AudioSource.isPlaying\n";
  const Outcome r = script(text, {"--seed", "4"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::set<std::string> heard;
  std::istringstream in(r.out);
  std::string clip;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("SoundObstruct:AudioSource.clip = ", 0) == 0) clip = line.substr(33);
    if (line == "SoundObstruct:AudioSource.isPlaying = True") heard.insert(clip);
  }
  // Animal: the grazing animal; Snake: snakes, monkeys and the plant;
  // EnemyJump: ground enemies; TreeJump: falling trees and ambushers.
  for (const char* c : {"Animal", "Snake", "EnemyJump", "TreeJump"}) EXPECT_TRUE(heard.count(c)) << c;
}

TEST_F(RoadsideRun, TheChaserRunsCloseBehindInItsWindowsAndFallsBackBetween) {
  std::string text = "autoplay on\ncall GameController.StartGame\n";
  auto sample = [&text](double s) {
    text += "seconds " + std::to_string(s) + "\nget Chaser:Transform.position\nget Player:Transform.position\n";
  };
  sample(2);   // the preview
  sample(10);  // every window over
  text += "call ChaseController.Approach\n";
  sample(4);  // it gains 70 units a second on the character at its top speed
  const Outcome r = script(text, {"--seed", "4"});
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.out.find("_IsDie = True"), std::string::npos);
  const std::vector<float> chaser = xs(r.out, "Chaser:Transform.position"),
                           player = xs(r.out, "Player:Transform.position");
  ASSERT_EQ(chaser.size(), 3u) << r.out;
  ASSERT_EQ(player.size(), 3u) << r.out;
  EXPECT_NEAR(player[0] - chaser[0], 6.0f, 3.0f) << "close behind in the preview";
  EXPECT_NEAR(player[1] - chaser[1], 160.0f, 6.0f) << "back at the hidden point";
  EXPECT_NEAR(player[2] - chaser[2], 6.0f, 3.0f) << "close behind after an approach";
}

TEST_F(RoadsideRun, EveryRunTheAutopilotLosesNamesWhatEndedIt) {
  const Outcome r =
      run({"--headless", "--data-dir", (dir_ / "data").string(), "--seed", "8", "--autoplay", "--seconds", "600"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::regex death(
      R"re("death":"(crash|capture|corner)".*"killer":"(Obstruct_\w+|Track_\w+|Fall|DeadEnd|FlyingEnemy|Roadside_Enemy)")re");
  int lost = 0;
  std::istringstream in(r.out);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("{\"run\"", 0) != 0 || line.find("\"death\":\"none\"") != std::string::npos) continue;
    ++lost;
    EXPECT_TRUE(std::regex_search(line, death)) << line;
  }
  EXPECT_GT(lost, 0) << r.out;
}

}  // namespace
