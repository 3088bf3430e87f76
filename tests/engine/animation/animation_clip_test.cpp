// An Euler track's rotations: keys turned into rotations once at loading
// give the same pose, bit for bit, as turning the sampled angles each time,
// held on a key or between keys, a full spin included.
#include <gtest/gtest.h>

#include "engine/animation/animation_clip.h"

namespace {

using namespace engine;

bool same(Quat a, Quat b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

AnimationKey key(double time, Vec3 degrees) {
  AnimationKey k;
  k.time = time;
  k.value = degrees;
  return k;
}

TEST(AnimationTrackRotation, PreparedKeysPoseAsTheSampledAnglesDo) {
  AnimationTrack track;
  track.property = TrackProperty::LocalEulerAngles;
  track.keys = {key(0.5, {0, 0, 0}), key(1.0, {10, 30, -5}), key(1.5, {10, 30, -5}), key(2.5, {10, 390, -5})};
  AnimationTrack unprepared = track;
  track.prepareRotations();
  struct Case {
    const char* what;
    double time;
  };
  const Case cases[] = {
      {"before the first key", 0.1},  {"on the first key", 0.5},      {"between two keys", 0.8},
      {"on a key", 1.0},              {"held between equal keys", 1.2}, {"half a spin", 2.0},
      {"after the last key", 3.0},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(same(track.sampleRotation(c.time), Quat::fromEuler(track.sample(c.time)))) << c.what;
    EXPECT_TRUE(same(track.sampleRotation(c.time), unprepared.sampleRotation(c.time))) << c.what;
  }
  // The spin is interpolated as the numbers written: half way it faces the other way.
  EXPECT_GT((track.sampleRotation(1.5) * Vec3::forward()).z, 0);
  EXPECT_LT((track.sampleRotation(2.0) * Vec3::forward()).z, 0);
}

}  // namespace
