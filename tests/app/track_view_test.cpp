// The autopilot's view of the path: lanes are offsets from the path, so on
// an S-bend a lane's world z follows the bend while its offset stays.
#include <cmath>

#include <gtest/gtest.h>

#include "game/player/PlayerControler.h"
#include "game/track/CheckPointsMain.h"
#include "track_view.h"

namespace {

using engine::Vec3;

class TrackViewTest : public ::testing::Test {
protected:
  // A piece 1000 long whose path swings 12 units to +z and back, as a bend does.
  void SetUp() override {
    for (int i = 0; i <= 52; ++i) {
      const float x = 1000.0f * static_cast<float>(i) / 52.0f;
      path_.CPPositions.push_back(Vec3(x, 0.0f, bend(x)));
    }
    CheckPointsMain::fPathLength = 1000.0f;
    CheckPointsMain::fNextPathLength = 0.0f;
  }
  void TearDown() override { CheckPointsMain::fPathLength = CheckPointsMain::fNextPathLength = 0.0f; }

  static float bend(float x) { return 12.0f * std::sin(x / 1000.0f * 6.2831853f); }

  CheckPointsMain path_;
  PlayerControler player_;
  TrackView view_;
};

TEST_F(TrackViewTest, ALaneFollowsTheBendAsAnOffsetFromThePath) {
  player_.fCurrentDistanceOnPath = 100.0f;
  view_.update(player_, path_);
  ASSERT_FALSE(view_.empty());
  for (float along : {0.0f, 60.0f, 150.0f, 280.0f}) {
    const Vec3 centre = view_.at(along, 0.0f), lane = view_.at(along, 15.0f);
    EXPECT_NEAR(centre.z, bend(centre.x), 0.5f) << along;
    EXPECT_NEAR(std::hypot(lane.x - centre.x, lane.z - centre.z), 15.0f, 0.01f) << along;
    EXPECT_NEAR(view_.offsetOf(lane), 15.0f, 0.6f) << along;
    EXPECT_NEAR(view_.offsetOf(centre), 0.0f, 0.6f) << along;
    EXPECT_NEAR(view_.alongOf(centre), along, 1.0f) << along;
  }
  // A world z of 0 is not the centre lane where the path has swung aside.
  EXPECT_GT(std::abs(view_.offsetOf(Vec3(350.0f, 0.0f, 0.0f))), 5.0f);
}

TEST_F(TrackViewTest, ThePathAheadStopsWhereNoPieceIsLaid) {
  player_.fCurrentDistanceOnPath = 900.0f;
  view_.update(player_, path_);
  ASSERT_FALSE(view_.empty());
  // Nothing beyond the piece's end: the last point is its end.
  EXPECT_NEAR(view_.at(250.0f, 0.0f).x, 1000.0f, 21.0f);
}

}  // namespace
