// The autopilot's memory of the frame's looks along lanes: a look answers
// only what lies within its reach, a longer look along the same lane takes
// its place, and a new frame forgets them all.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lane_looks.h"

namespace {

// Stand-ins for obstacles: only their addresses are compared.
const ObstacleScript* obstacle(int n) {
  return reinterpret_cast<const ObstacleScript*>(static_cast<uintptr_t>(n) * 16);
}

LaneLooks::Ahead seen(float distance, int n) { return LaneLooks::Ahead{distance, obstacle(n)}; }

TEST(LaneLooks, ALookAnswersOnlyQuestionsWithinItsReachAlongItsOwnLane) {
  LaneLooks looks;
  looks.remember(15.0f, 120.0f, seen(80.0f, 1));
  struct Case {
    std::string name;
    float offset, reach;
    bool answered;
  };
  const std::vector<Case> cases = {
      {"as far", 15.0f, 120.0f, true},
      {"less far", 15.0f, 60.0f, true},
      {"farther", 15.0f, 160.0f, false},
      {"the whole look", 15.0f, 260.0f, false},
      {"a lane a hair beside", 14.999f, 60.0f, false},
      {"another lane", 0.0f, 60.0f, false},
  };
  for (const Case& c : cases) {
    const LaneLooks::Ahead* found = looks.find(c.offset, c.reach);
    ASSERT_EQ(found != nullptr, c.answered) << c.name;
    if (found) {
      EXPECT_EQ(found->obstacle, obstacle(1)) << c.name;
    }
  }
}

TEST(LaneLooks, ALongerLookTakesTheShortOnesPlaceAndANewFrameForgetsAll) {
  LaneLooks looks;
  looks.remember(15.0f, 120.0f, seen(1e9f, 0));
  looks.remember(0.0f, 260.0f, seen(50.0f, 2));
  looks.remember(15.0f, 260.0f, seen(200.0f, 3));  // what lay beyond the short look
  for (float reach : {60.0f, 120.0f, 260.0f}) {
    ASSERT_NE(looks.find(15.0f, reach), nullptr) << reach;
    EXPECT_EQ(looks.find(15.0f, reach)->obstacle, obstacle(3)) << reach;
    EXPECT_EQ(looks.find(15.0f, reach)->distance, 200.0f) << reach;
    ASSERT_NE(looks.find(0.0f, reach), nullptr) << reach;
    EXPECT_EQ(looks.find(0.0f, reach)->obstacle, obstacle(2)) << reach;
  }
  looks.forget();
  EXPECT_EQ(looks.find(15.0f, 60.0f), nullptr);
  EXPECT_EQ(looks.find(0.0f, 60.0f), nullptr);
}

// A longer look along a lane takes no more room than the short one did.
TEST(LaneLooks, LanesBeyondTheRoomAreLookedAtAfreshWhileTheOthersStay) {
  LaneLooks looks;
  looks.remember(0.0f, 120.0f, seen(10.0f, 1));
  for (int lane = 0; lane < 8; ++lane) looks.remember(static_cast<float>(lane), 260.0f, seen(10.0f, lane + 1));
  for (int lane = 0; lane < 6; ++lane) {
    ASSERT_NE(looks.find(static_cast<float>(lane), 260.0f), nullptr) << lane;
    EXPECT_EQ(looks.find(static_cast<float>(lane), 260.0f)->obstacle, obstacle(lane + 1)) << lane;
  }
  EXPECT_EQ(looks.find(6.0f, 10.0f), nullptr);
  EXPECT_EQ(looks.find(7.0f, 10.0f), nullptr);
}

}  // namespace
