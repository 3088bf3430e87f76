// Things on the track, the other cameras and the start banner in the game's
// own scene, through the runner's console. Environment B lays its pieces in
// order, so a run can be sent from piece 1 to the piece that holds what is
// watched: the character runs straight down the middle lane, untouched by
// the start piece's single-lane obstacles and the first lesson's held-back
// ones.
#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "runner_fixture.h"

namespace {

using namespace runner_test;

class TrackRun : public RunnerTest {
protected:
  // A run in environment B whose third piece is `piece`, `lead` seconds in.
  static std::string toPiece(int piece, double lead) {
    return "frames 1\nset PatchesRandomizer.ispatchtrue False\ncall GameController.StartGame\n"
           "set PatchesRandomizer.indexMap2 " +
           std::to_string(piece - 1) + "\nseconds " + std::to_string(lead) + "\n";
  }
  // `n` samples `step` seconds apart of each path.
  static std::string sample(int n, double step, const std::vector<std::string>& paths) {
    std::string text;
    for (int i = 0; i < n; ++i) {
      text += "seconds " + std::to_string(step) + "\n";
      for (const std::string& p : paths) text += "get " + p + "\n";
    }
    return text;
  }
  // Every value printed for `path`, in order.
  static std::vector<std::string> values(const std::string& out, const std::string& path) {
    std::vector<std::string> found;
    std::istringstream in(out);
    const std::string head = path + " = ";
    for (std::string line; std::getline(in, line);)
      if (line.rfind(head, 0) == 0) found.push_back(line.substr(head.size()));
    return found;
  }
  // The n-th component of a printed vector "(x, y, z)".
  static float component(const std::string& v, int n) {
    std::string s = v.substr(1);
    for (int i = 0; i < n; ++i) s = s.substr(s.find(',') + 1);
    return std::stof(s);
  }
  static std::vector<float> components(const std::vector<std::string>& vs, int n) {
    std::vector<float> out;
    for (const std::string& v : vs) out.push_back(component(v, n));
    return out;
  }
};

const std::string kPlant = "MapB/B_Patch_09/Track/Track_Plant_01";

// The character's body (its side probe, tagged "hit") runs into the plant's
// reaching jaws: the plant dies and falls with a crash and a burst, and for
// 0.7 s the front probe lets obstacles be, the dying plant among them.
TEST_F(TrackRun, ThePlantInTheLaneIsKnockedDownByTheCharacterRunningIntoIt) {
  const Outcome r = script(toPiece(9, 10.5) + "log on\n" +
                               sample(60, 0.05,
                                      {"PlayerFrontColliderScript.bFrontColliderFlag", kPlant + ":Animator.dead",
                                       kPlant + "/Burst:SceneObject.active", kPlant + ":RigidBody.isKinematic",
                                       "SoundObstruct:AudioSource.clip"}),
                           {"--seed", "4"});
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_NE(r.out.find("log: Hit Animation"), std::string::npos) << r.out;
  const auto probe = values(r.out, "PlayerFrontColliderScript.bFrontColliderFlag");
  const auto dead = values(r.out, kPlant + ":Animator.dead");
  const auto burst = values(r.out, kPlant + "/Burst:SceneObject.active");
  const auto kinematic = values(r.out, kPlant + ":RigidBody.isKinematic");
  const auto clip = values(r.out, "SoundObstruct:AudioSource.clip");
  ASSERT_EQ(probe.size(), 60u);
  size_t hit = 0;
  while (hit < dead.size() && dead[hit] == "False") ++hit;
  ASSERT_GT(hit, 0u) << "standing when the watch begins";
  ASSERT_LT(hit, 40u) << "struck within two seconds";
  EXPECT_EQ(burst[hit], "True");
  EXPECT_EQ(kinematic[hit], "False") << "falls under physics";
  EXPECT_EQ(clip[hit], "Crash");
  EXPECT_EQ(probe[hit], "False");
  EXPECT_EQ(probe[hit - 1], "True");
  // Back on 0.7 s later (14 samples, give or take a frame), the burst over.
  size_t back = hit;
  while (back < probe.size() && probe[back] == "False") ++back;
  EXPECT_NEAR(static_cast<double>(back - hit), 14.0, 1.0);
  EXPECT_EQ(burst.back(), "False");
  EXPECT_EQ(dead.back(), "True");
  EXPECT_EQ(values(r.out, "GameController._GameState._IsDie").size(), 0u);
}

const std::string kDoor = "MapB/B_Patch_13/Track/Track_Door_01/Track_Door:Transform.position";

// The door hangs out of reach until the character comes within 520 units,
// drops with a crash more than two seconds before the character is there,
// and is then a bar across the track: standing kills, a duck passes under.
TEST_F(TrackRun, TheDoorDropsWellAheadAndIsPassedOnlyByDucking) {
  const std::string watch = sample(
      30, 0.1,
      {"Player:Transform.position", kDoor, "SoundObstruct:AudioSource.clip", "SoundObstruct:AudioSource.isPlaying"});
  const Outcome standing =
      script(toPiece(13, 9) + watch + "seconds 0.6\nget GameController._GameState._IsDie\n", {"--seed", "4"});
  ASSERT_EQ(standing.status, 0) << standing.err;
  const std::vector<float> player = components(values(standing.out, "Player:Transform.position"), 0);
  const std::vector<float> doorY = components(values(standing.out, kDoor), 1);
  const std::vector<float> doorX = components(values(standing.out, kDoor), 0);
  const auto clip = values(standing.out, "SoundObstruct:AudioSource.clip");
  ASSERT_EQ(doorY.size(), 30u);
  EXPECT_EQ(doorY.front(), 60.0f) << "hanging out of reach, higher than a jump";
  size_t drop = 0;
  while (drop < doorY.size() && doorY[drop] == 60.0f) ++drop;
  ASSERT_LT(drop, doorY.size());
  EXPECT_EQ(clip[drop], "TreeJump");
  EXPECT_EQ(values(standing.out, "SoundObstruct:AudioSource.isPlaying")[drop], "True") << "heard as it drops";
  EXPECT_GT(doorX[drop] - player[drop], 450.0f) << "seen falling from afar";
  EXPECT_EQ(doorY.back(), 14.0f) << "down to a bar the standing probe meets and a duck clears";
  EXPECT_EQ(values(standing.out, "GameController._GameState._IsDie").back(), "True");

  // The same run, ducking 60 units before the door (the character runs 230 a second).
  const float lead = 9.0f + 0.1f * static_cast<float>(drop) + (doorX[drop] - player[drop] - 60.0f) / 230.0f;
  const Outcome ducking = script(toPiece(13, lead) + "swipe down\nseconds 0.8\nget Player:Transform.position\n"
                                                     "get GameController._GameState._IsDie\n",
                                 {"--seed", "4"});
  ASSERT_EQ(ducking.status, 0) << ducking.err;
  EXPECT_EQ(values(ducking.out, "GameController._GameState._IsDie").back(), "False");
  EXPECT_GT(components(values(ducking.out, "Player:Transform.position"), 0).back(), doorX[drop] + 60.0f)
      << "past the door, short of the log 250 beyond it";
}

const std::string kBoard = "MapB/B_Patch_19/Track/Track_Skateboard_01/Board";

// The skateboard in the right-hand lane rolls toward the character as it
// nears, sparks flying, and is wound back half a second after it is passed.
TEST_F(TrackRun, TheSkateboardRollsOutWithSparksAndIsWoundBackOncePassed) {
  const Outcome r = script(
      toPiece(19, 6) + sample(36, 0.25,
                              {kBoard + ":Transform.localPosition", kBoard + "/Sparks:ParticleSystem.particleCount",
                               kBoard + "/Sparks:ParticleSystem.emission"}),
      {"--seed", "4"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<float> board = components(values(r.out, kBoard + ":Transform.localPosition"), 0);
  const auto sparks = values(r.out, kBoard + "/Sparks:ParticleSystem.particleCount");
  const auto emission = values(r.out, kBoard + "/Sparks:ParticleSystem.emission");
  ASSERT_EQ(board.size(), 36u);
  EXPECT_EQ(board.front(), 0.0f) << "waiting";
  EXPECT_EQ(sparks.front(), "0");
  size_t rolling = 0;
  while (rolling < board.size() && board[rolling] == 0.0f) ++rolling;
  ASSERT_LT(rolling, board.size());
  EXPECT_GT(std::stoi(sparks[rolling + 1]), 0) << "sparks as it rolls";
  size_t rewound = rolling;
  while (rewound < board.size() && board[rewound] < -1.0f) ++rewound;
  ASSERT_LT(rewound, board.size()) << "wound back once passed";
  EXPECT_LT(board[rewound - 1], -10.0f) << "it had rolled toward the character";
  EXPECT_EQ(emission[rewound], "False");
  EXPECT_EQ(values(r.out, "GameController._GameState._IsDie").size(), 0u);
}

const std::string kEnemy = "MapB/B_Patch_24/Roadside/Roadside_Enemy_01/Enemy";

// Steered into the left lane past the ground enemy at 450 on piece 24 and
// over the log, the character falls at the bar 20 beyond the enemy: it runs
// up and strikes within 5 units, backing off and striking again.
TEST_F(TrackRun, AGroundEnemyRunsUpToTheCharacterAndStrikes) {
  const Outcome r =
      script(toPiece(24, 9) + "tilt -0.6\nseconds 2.35\nswipe up\nseconds 1.2\n" +
                 sample(60, 1.0 / 60, {kEnemy + ":Animator.state"}) + "get GameController._GameState._IsDie\n",
             {"--seed", "4"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto state = values(r.out, kEnemy + ":Animator.state");
  ASSERT_EQ(state.size(), 60u);
  EXPECT_NE(std::find(state.begin(), state.end(), "Attack"), state.end()) << r.out;
  EXPECT_EQ(values(r.out, "GameController._GameState._IsDie").back(), "True");
}

const std::string kCube = "MapB/B_Patch_31/Track/Track_Cube_01";

// The character running down the middle lane knocks the cube there loose.
TEST_F(TrackRun, TheCubeIsKnockedLooseByTheCharacter) {
  const Outcome r = script(
      toPiece(31, 6) + "log on\n" +
          sample(40, 0.25,
                 {"Player:Transform.position", kCube + ":RigidBody.isKinematic", kCube + ":Transform.position"}) +
          "get GameController._GameState._IsDie\n",
      {"--seed", "4"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto kinematic = values(r.out, kCube + ":RigidBody.isKinematic");
  ASSERT_EQ(kinematic.size(), 40u);
  EXPECT_EQ(kinematic.front(), "True");
  EXPECT_EQ(kinematic.back(), "False");
  EXPECT_NE(r.out.find("log: iskinamatic"), std::string::npos);
  const auto at = values(r.out, kCube + ":Transform.position");
  EXPECT_NE(at.front(), at.back()) << "it moved";
}

const std::string kCart = "MapB/B_Patch_10/Track/Track_Shuttle_01:Transform.position";

// The crossing cart runs 10 units a second across the track, the same at
// 120 frames a second as at 60, and turns round at world z 20.
TEST_F(TrackRun, TheCrossingCartRunsTenASecondAtEveryFrameRate) {
  std::vector<std::vector<float>> zs;
  for (const char* dt : {"0.0166666667", "0.0083333333"}) {
    const Outcome r = script(toPiece(10, 7) + sample(8, 0.5, {kCart}), {"--seed", "4", "--frame-dt", dt});
    ASSERT_EQ(r.status, 0) << r.err;
    zs.push_back(components(values(r.out, kCart), 2));
    ASSERT_EQ(zs.back().size(), 8u);
  }
  for (size_t i = 0; i < zs[0].size(); ++i) EXPECT_NEAR(zs[0][i], zs[1][i], 0.3f) << i;
  // Half a second is 5 units, but for the half second in which it turns round.
  int steady = 0, turns = 0;
  for (size_t i = 1; i < zs[0].size(); ++i) {
    steady += std::abs(std::abs(zs[0][i] - zs[0][i - 1]) - 5.0f) < 0.3f;
    if (i > 1) turns += (zs[0][i] - zs[0][i - 1]) * (zs[0][i - 1] - zs[0][i - 2]) < 0;
    EXPECT_LE(zs[0][i], 20.2f) << i;
  }
  EXPECT_GE(steady, 5);
  EXPECT_EQ(turns, 1) << "it turned round at z 20";
}

// V (CameraSwitch.Next) hands the main camera from the run camera to the
// alternative one, which flies in, then to the follow camera at height 12,
// then back; the free look takes it from whichever drives.
TEST_F(TrackRun, TheViewsTakeTheCameraInTurn) {
  const std::string state = "get MainCamera:CameraController1.enabled\nget MainCamera:CameraController.enabled\n"
                            "get MainCamera:CameraController2.enabled\nget MainCamera:Transform.position\n"
                            "get Player:Transform.position\n";
  const Outcome r = script("frames 1\nautoplay on\ncall GameController.StartGame\nseconds 3\n" + state +
                               "call CameraSwitch.Next\nframes 1\nget CameraController.transitioning\nseconds 3\n" +
                               state + "call CameraSwitch.Next\nseconds 3\n" + state +
                               "call MoveCamera.Toggle\nframes 2\nget MainCamera:CameraController2.enabled\n"
                               "call MoveCamera.Toggle\nframes 1\nget MainCamera:CameraController2.enabled\n"
                               "call CameraSwitch.Next\nseconds 1\n" +
                               state,
                           {"--seed", "4"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto one = values(r.out, "MainCamera:CameraController1.enabled");
  const auto alt = values(r.out, "MainCamera:CameraController.enabled");
  const auto follow = values(r.out, "MainCamera:CameraController2.enabled");
  const auto at = values(r.out, "MainCamera:Transform.position");
  ASSERT_EQ(one.size(), 4u) << r.out;
  EXPECT_EQ(one, (std::vector<std::string>{"True", "False", "False", "True"}));
  EXPECT_EQ(alt, (std::vector<std::string>{"False", "True", "False", "False"}));
  EXPECT_EQ(follow, (std::vector<std::string>{"False", "False", "True", "False", "True", "False"}));
  EXPECT_EQ(values(r.out, "CameraController.transitioning"), (std::vector<std::string>{"True"})) << "flies in";
  // Then holds its place in the character's frame: 58 behind, 30 up.
  const auto player = values(r.out, "Player:Transform.position");
  EXPECT_NEAR(component(at[1], 0) - component(player[1], 0), -58.0f, 6.0f);
  EXPECT_NEAR(component(at[1], 1) - component(player[1], 1), 30.0f, 6.0f);
  EXPECT_NEAR(component(at[2], 1), 12.0f, 0.5f) << "the follow camera's height";
}

// The start banner rises as every run begins.
TEST_F(TrackRun, TheStartBannerRisesAsARunBegins) {
  const Outcome r = script("frames 1\nget StartBanner/Banner:Transform.localPosition\ncall GameController.StartGame\n"
                           "seconds 1.5\nget StartBanner/Banner:Transform.localPosition\n",
                           {"--seed", "4"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<float> y = components(values(r.out, "StartBanner/Banner:Transform.localPosition"), 1);
  ASSERT_EQ(y.size(), 2u);
  EXPECT_EQ(y[0], 40.0f);
  EXPECT_EQ(y[1], 50.0f);
}

// A careful player gets through: the autopilot without its deliberate slips
// plays ten minutes in each environment and never crashes. It used to come
// down from a long jump over a gap into a second jump, queued in the air
// over a crate it could have steered round, and meet the bar behind that
// crate still in the air.
class CarefulRun : public RunnerTest, public ::testing::WithParamInterface<std::tuple<char, int>> {};

TEST_P(CarefulRun, TenMinutesWithoutACrash) {
  const auto [environment, seed] = GetParam();
  const std::string forceB = environment == 'B' ? "set PatchesRandomizer.ispatchtrue False\n" : "";
  const Outcome r = script("frames 1\n" + forceB + "autoplay slips off\nseconds 600\n",
                           {"--seed", std::to_string(seed), "--autoplay"});
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_NE(r.out.find("\"totals\""), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("\"death\":\"crash\""), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("\"death\":\"corner\""), std::string::npos) << r.out;
}

INSTANTIATE_TEST_SUITE_P(BothEnvironments, CarefulRun,
                         ::testing::Combine(::testing::Values('A', 'B'), ::testing::Range(1, 7)),
                         [](const ::testing::TestParamInfo<std::tuple<char, int>>& info) {
                           return std::string(1, std::get<0>(info.param)) + "Seed" +
                                  std::to_string(std::get<1>(info.param));
                         });

}  // namespace
