#include "engine/animation/animation_clip.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// The axes the Euler angles turn about, by the angle's index.
const Vec3 kAxes[3] = {Vec3::right(), Vec3::up(), Vec3::forward()};

float component(Vec3 v, int k) { return k == 0 ? v.x : k == 1 ? v.y : v.z; }

// The rotation is yaw, then pitch, then roll (y, x, z): the turns before
// and after the one changing angle are those of the other two.
void prepareTurn(AnimationKey& key, Vec3 next) {
  const Vec3 v = key.value;
  const bool x = v.x != next.x, y = v.y != next.y, z = v.z != next.z;
  if (x + y + z != 1) return;
  const Quat yaw = Quat::angleAxis(v.y, Vec3::up()), pitch = Quat::angleAxis(v.x, Vec3::right()),
             roll = Quat::angleAxis(v.z, Vec3::forward());
  if (y) {
    key.turningAxis = 1;
    key.turnBefore = Quat::identity();
    key.turnAfter = pitch * roll;
  } else if (x) {
    key.turningAxis = 0;
    key.turnBefore = yaw;
    key.turnAfter = roll;
  } else {
    key.turningAxis = 2;
    key.turnBefore = yaw * pitch;
    key.turnAfter = Quat::identity();
  }
}
}  // namespace

Vec3 AnimationTrack::sample(double time) const {
  size_t cursor = 0;
  return sample(time, cursor);
}

Vec3 AnimationTrack::sample(double time, size_t& cursor) const {
  if (keys.empty()) return Vec3::zero();
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  const size_t after = keyAfter(time, cursor);
  const AnimationKey& a = keys[after - 1];
  const AnimationKey& b = keys[after];
  const float t = static_cast<float>((time - a.time) / (b.time - a.time));
  return a.value + (b.value - a.value) * t;
}

Quat AnimationTrack::sampleRotation(double time) const {
  size_t cursor = 0;
  return sampleRotation(time, cursor);
}

Quat AnimationTrack::sampleRotation(double time, size_t& cursor) const {
  if (!rotationsPrepared || keys.empty()) return Quat::fromEuler(sample(time, cursor));
  if (time <= keys.front().time) return keys.front().rotation;
  if (time >= keys.back().time) return keys.back().rotation;
  const size_t after = keyAfter(time, cursor);
  const AnimationKey& a = keys[after - 1];
  const AnimationKey& b = keys[after];
  if (a.value == b.value) return a.rotation;
  const float t = static_cast<float>((time - a.time) / (b.time - a.time));
  if (a.turningAxis < 0) return Quat::fromEuler(a.value + (b.value - a.value) * t);
  const int k = a.turningAxis;
  const float from = component(a.value, k);
  const float angle = from + (component(b.value, k) - from) * t;
  return a.turnBefore * Quat::angleAxisUnit(angle, kAxes[k]) * a.turnAfter;
}

size_t AnimationTrack::keyAfter(double time, size_t& cursor) const {
  // A clip played forward stays between the same two keys for a few frames,
  // then moves on to the next pair: those are looked at first. Each step
  // keeps the key before at or below `time`, so the first key found above it
  // is the one a search would find.
  size_t i = cursor;
  if (i > 0 && i < keys.size() && keys[i - 1].time <= time) {
    for (int step = 0; step < 4 && i < keys.size(); ++step, ++i)
      if (time < keys[i].time) return cursor = i;
  }
  const auto after =
      std::upper_bound(keys.begin(), keys.end(), time, [](double t, const AnimationKey& k) { return t < k.time; });
  return cursor = static_cast<size_t>(after - keys.begin());
}

void AnimationTrack::prepareRotations() {
  for (size_t i = 0; i < keys.size(); ++i) {
    AnimationKey& k = keys[i];
    k.rotation = Quat::fromEuler(k.value);
    k.turningAxis = -1;
    if (i + 1 < keys.size()) prepareTurn(k, keys[i + 1].value);
  }
  rotationsPrepared = true;
}

double AnimationClip::wrapTime(double playTime) const {
  switch (wrap) {
    case WrapMode::Loop: {
      const double t = std::fmod(playTime, length);
      return t < 0 ? t + length : t;
    }
    case WrapMode::PingPong: {
      double t = std::fmod(playTime, 2 * length);
      if (t < 0) t += 2 * length;
      return t > length ? 2 * length - t : t;
    }
    case WrapMode::Once:
    case WrapMode::Clamp: break;
  }
  return std::clamp(playTime, 0.0, length);
}

}  // namespace engine
