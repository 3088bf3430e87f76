// An Euler track's rotations: keys turned into rotations once at loading
// give the same pose as turning the sampled angles each time, bit for bit
// when held on a key or when several angles change at once, and to within
// rounding when a single angle turns (that turn alone is worked out afresh,
// set between the other two), a full spin included.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/animation_clip.h"

namespace {

using namespace engine;

bool same(Quat a, Quat b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

// Equal but for float rounding (a quaternion and its negative are one pose).
bool close(Quat a, Quat b) {
  const float d = std::abs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
  return d > 1.0f - 1e-6f;
}

AnimationKey key(double time, Vec3 degrees) {
  AnimationKey k;
  k.time = time;
  k.value = degrees;
  return k;
}

AnimationTrack eulerTrack(std::vector<AnimationKey> keys) {
  AnimationTrack track;
  track.property = TrackProperty::LocalEulerAngles;
  track.keys = std::move(keys);
  return track;
}

TEST(AnimationTrackRotation, PreparedKeysPoseAsTheSampledAnglesDo) {
  AnimationTrack track =
      eulerTrack({key(0.5, {0, 0, 0}), key(1.0, {10, 30, -5}), key(1.5, {10, 30, -5}), key(2.5, {10, 390, -5})});
  const AnimationTrack unprepared = track;
  track.prepareRotations();
  struct Case {
    const char* what;
    double time;
    bool bitForBit;
  };
  const Case cases[] = {
      {"before the first key", 0.1, true},
      {"on the first key", 0.5, true},
      {"between two keys, every angle changing", 0.8, true},
      {"on a key", 1.0, true},
      {"held between equal keys", 1.2, true},
      {"half a spin", 2.0, false},
      {"most of a spin", 2.4, false},
      {"after the last key", 3.0, true},
  };
  for (const Case& c : cases) {
    const Quat turned = Quat::fromEuler(track.sample(c.time));
    EXPECT_TRUE(close(track.sampleRotation(c.time), turned)) << c.what;
    if (c.bitForBit) {
      EXPECT_TRUE(same(track.sampleRotation(c.time), turned)) << c.what;
      EXPECT_TRUE(same(track.sampleRotation(c.time), unprepared.sampleRotation(c.time))) << c.what;
    }
  }
  // The spin is interpolated as the numbers written: half way it faces the other way.
  EXPECT_GT((track.sampleRotation(1.5) * Vec3::forward()).z, 0);
  EXPECT_LT((track.sampleRotation(2.0) * Vec3::forward()).z, 0);
}

// A single angle turning, about each axis, with the other two set: the turn
// must sit in its place between them (yaw outermost, roll innermost).
TEST(AnimationTrackRotation, OneAngleTurningKeepsTheOthersInPlace) {
  struct Case {
    const char* what;
    Vec3 from, to;
  };
  const Case cases[] = {
      {"pitch", {-20, 35, 12}, {70, 35, 12}},
      {"yaw", {-20, 35, 12}, {-20, 300, 12}},
      {"roll", {-20, 35, 12}, {-20, 35, -170}},
  };
  for (const Case& c : cases) {
    AnimationTrack track = eulerTrack({key(0, c.from), key(1, c.to)});
    track.prepareRotations();
    for (double t : {0.1, 0.37, 0.5, 0.93})
      EXPECT_TRUE(close(track.sampleRotation(t), Quat::fromEuler(track.sample(t)))) << c.what << " at " << t;
  }
}

// A player samples a track frame after frame with one cursor: whatever the
// order of the times (forward in small steps, across several keys at once,
// back to the start of a loop, outside the keys and back in, right on a
// key), each sample is the one a fresh search gives, bit for bit.
TEST(AnimationTrackCursor, SamplesAsAFreshSearchDoesInAnyOrder) {
  // Each key changes one angle, two, all three or none, in turn: every way a
  // pose between two keys is worked out.
  const char* changes[] = {"x", "y", "z", "xy", "xyz", "", "yz", "x", "xz", "y", "z", "xyz"};
  std::vector<AnimationKey> keys = {key(0, {5.3f, -12.9f, 21.1f})};
  for (int i = 0; i < 12; ++i) {
    Vec3 v = keys.back().value;
    for (const char* c = changes[i]; *c; ++c) (*c == 'x' ? v.x : *c == 'y' ? v.y : v.z) = 13.7f * float(i) - 40.3f;
    keys.push_back(key(0.25 * (i + 1), v));
  }
  AnimationTrack position = eulerTrack(keys);
  position.property = TrackProperty::LocalPosition;
  AnimationTrack rotation = eulerTrack(keys);
  rotation.prepareRotations();
  struct Case {
    const char* what;
    std::vector<double> times;
  };
  const Case cases[] = {
      {"forward in frames, across keys", {0.01, 0.03, 0.2, 0.24, 0.25, 0.26, 0.49, 0.5, 0.51}},
      {"several keys at once", {0.1, 1.4, 2.9, 0.3}},
      {"a loop starting over", {2.7, 2.95, 0.02, 0.05}},
      {"outside the keys and back", {-1, 0.6, 3.5, 2.99, 0.0, 0.001, 3.0, 1.75}},
      {"backward", {2.6, 2.4, 2.2, 1.1, 0.9, 0.1}},
  };
  for (const Case& c : cases) {
    size_t positionCursor = 0, rotationCursor = 0;
    for (double t : c.times) {
      const Vec3 p = position.sample(t, positionCursor);
      const Vec3 fresh = position.sample(t);
      EXPECT_TRUE(p.x == fresh.x && p.y == fresh.y && p.z == fresh.z) << c.what << " at " << t;
      EXPECT_TRUE(same(rotation.sampleRotation(t, rotationCursor), rotation.sampleRotation(t)))
          << c.what << " at " << t;
    }
  }
}

}  // namespace
