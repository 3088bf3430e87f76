// A second run through the console, as a player starts one from the game-over
// panel: it answers a swipe as the first did, and the opening camera lets go
// of the controls at the same time.
#include <string>

#include <gtest/gtest.h>

#include "runner_fixture.h"

namespace {

using namespace runner_test;

// Starts a run, reads the speed and the camera's pursuit after the opening,
// swipes up, and ends the run by a crash and the game over.
const std::string kOneRun = "call GameController.StartGame\n"
                            "seconds 1.5\n"
                            "get PlayerControler.fCurrentForwardSpeed\n"
                            "get CameraController1._isTargetPursuit\n"
                            "seconds 1.5\n"
                            "swipe up\n"
                            "frames 10\n"
                            "get PlayerControler.bInJump\n"
                            "call GameController.collidedWithObstacle 1\n"
                            "seconds 3.5\n"
                            "call GameController.OverGame\n";

TEST_F(RunnerTest, ASecondRunAnswersASwipeAsTheFirstDid) {
  const Outcome r = script(kOneRun + kOneRun, {"--seed", "3"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string firstRun = r.out.substr(0, r.out.size() / 2);
  // The camera has caught up with the character and the swipe is a jump.
  EXPECT_NE(firstRun.find("CameraController1._isTargetPursuit = False\nPlayerControler.bInJump = True\n"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(r.out, firstRun + firstRun);
}

// The lessons can all be learnt on the game's own track: a session of the
// autopilot, which answers the prompts as a newcomer would, completes the
// tutorial in either environment, and the held-back spawn points let go.
struct Environment {
  const char* name;
  const char* script;  // what puts the session on it
  const char* pieces;  // the prefix of its pieces' names
};

class TutorialSession : public RunnerTest, public testing::WithParamInterface<Environment> {};

// One session an environment, each a test of its own: a session of play is
// the slowest thing these tests do.
TEST_P(TutorialSession, TheTutorialIsLearntInASessionOfPlay) {
  const Environment& e = GetParam();
  const Outcome r = script(std::string(e.script) + "seconds 600\nget TutorialManager._isTuto\n"
                                                   "get PatchesRandomizer.goCurrentPatch:SceneObject.name\n",
                           {"--seed", "2", "--autoplay"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The lessons are learnt on the environment asked for.
  EXPECT_NE(r.out.find(e.pieces), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("TutorialManager._isTuto = True"), std::string::npos) << r.out;
}

INSTANTIATE_TEST_SUITE_P(Environments, TutorialSession,
                         testing::Values(Environment{"A", "", "A_"},
                                         Environment{"B", "frames 1\nset PatchesRandomizer.ispatchtrue False\n", "B_"}),
                         [](const testing::TestParamInfo<Environment>& info) { return std::string(info.param.name); });

}  // namespace
