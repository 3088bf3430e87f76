// The autopilot's view of the path: lanes are offsets from the path, so on
// an S-bend a lane's world z follows the bend while its offset stays.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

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

// The sample a point is measured from is the first of those nearest to it
// in x, however it is found: checked against a scan of the samples, at the
// samples, between them, exactly halfway, and beyond both ends, on a path
// whose x rises and on a corner's, where it stands still and turns back.
TEST_F(TrackViewTest, APointIsMeasuredFromTheSampleNearestInXAsAScanFindsIt) {
  struct Path {
    std::string name;
    std::function<Vec3(float)> at;  // the path's point at a fraction of it
  };
  const std::vector<Path> paths = {
      {"rising", [](float t) { return Vec3(1000.0f * t, 0.0f, bend(1000.0f * t)); }},
      {"corner",
       [](float t) {
         return t < 0.3f ? Vec3(1000.0f * t, 0.0f, 0.0f)
                         : Vec3(300.0f - 100.0f * (t - 0.3f), 0.0f, 900.0f * (t - 0.3f));
       }},
  };
  constexpr int kSamples = static_cast<int>(TrackView::kReach / TrackView::kStep) + 2;
  for (const Path& path : paths) {
    path_.CPPositions.clear();
    for (int i = 0; i <= 52; ++i) path_.CPPositions.push_back(path.at(static_cast<float>(i) / 52.0f));
    player_.fCurrentDistanceOnPath = 100.0f;
    view_.update(player_, path_);
    std::vector<float> xs;
    for (int i = 0; i < kSamples; ++i) xs.push_back(view_.at(static_cast<float>(i) * TrackView::kStep, 0.0f).x);
    std::vector<float> probes = {xs.front() - 50.0f, xs.back() + 50.0f};
    for (size_t i = 0; i < xs.size(); ++i) {
      probes.insert(probes.end(), {xs[i], std::nextafter(xs[i], -1e9f), std::nextafter(xs[i], 1e9f)});
      if (i + 1 < xs.size()) probes.push_back(xs[i] + (xs[i + 1] - xs[i]) * 0.5f);
    }
    for (float x : probes) {
      size_t best = 0;
      for (size_t i = 1; i < xs.size(); ++i)
        if (std::abs(xs[i] - x) < std::abs(xs[best] - x)) best = i;
      const Vec3 p(x, 0.0f, 7.0f);
      const int sample = view_.nearest(p);
      EXPECT_EQ(sample, static_cast<int>(best)) << path.name << " x " << x;
      EXPECT_EQ(view_.alongOf(p), static_cast<float>(best) * TrackView::kStep + (x - xs[best]))
          << path.name << " x " << x;
      EXPECT_EQ(view_.offsetOf(p), view_.offsetOf(p, static_cast<int>(best))) << path.name << " x " << x;
    }
  }
}

// The view is kept while what it was taken from stays the same; whatever
// changes under a character standing still (a turn moving the path, the
// next piece laid, a length) is seen at once, as a fresh view sees it.
TEST_F(TrackViewTest, WhatChangesUnderAStandingCharacterIsSeenAtOnce) {
  struct Change {
    std::string name;
    std::function<void(CheckPointsMain&)> apply;
  };
  const std::vector<Change> changes = {
      {"path moved in place",
       [](CheckPointsMain& p) {
         for (Vec3& v : p.CPPositions) v = Vec3(v.x, v.y, v.z + 5.0f);
       }},
      {"one point moved", [](CheckPointsMain& p) { p.CPPositions[30].z += 1.0f; }},
      {"next piece laid",
       [](CheckPointsMain& p) {
         for (int i = 0; i <= 52; ++i) p.NextCPPositions.push_back(Vec3(1000.0f + 10.0f * i, 0.0f, 2.0f * i));
         CheckPointsMain::fNextPathLength = 520.0f;
       }},
      {"next piece turned",
       [](CheckPointsMain& p) {
         for (Vec3& v : p.NextCPPositions) v.z = -v.z;
       }},
      {"length", [](CheckPointsMain&) { CheckPointsMain::fPathLength = 990.0f; }},
  };
  player_.fCurrentDistanceOnPath = 850.0f;  // the next piece comes within the view
  for (const Change& change : changes) {
    view_.update(player_, path_);
    change.apply(path_);
    view_.update(player_, path_);
    TrackView fresh;
    fresh.update(player_, path_);
    for (float along : {0.0f, 90.0f, 170.0f, 250.0f}) {
      const Vec3 kept = view_.at(along, 15.0f), seen = fresh.at(along, 15.0f);
      EXPECT_TRUE(kept.x == seen.x && kept.y == seen.y && kept.z == seen.z) << change.name << " at " << along;
    }
  }
}

}  // namespace
