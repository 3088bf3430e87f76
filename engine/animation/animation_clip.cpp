#include "engine/animation/animation_clip.h"

#include <algorithm>
#include <cmath>

namespace engine {

Vec3 AnimationTrack::sample(double time) const {
  if (keys.empty()) return Vec3::zero();
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The first key after `time`; the one before it is the other end.
  const auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                      [](double t, const AnimationKey& k) { return t < k.time; });
  const AnimationKey& a = *(after - 1);
  const AnimationKey& b = *after;
  const float t = static_cast<float>((time - a.time) / (b.time - a.time));
  return a.value + (b.value - a.value) * t;
}

Quat AnimationTrack::sampleRotation(double time) const {
  if (!rotationsPrepared || keys.empty()) return Quat::fromEuler(sample(time));
  if (time <= keys.front().time) return keys.front().rotation;
  if (time >= keys.back().time) return keys.back().rotation;
  const auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                      [](double t, const AnimationKey& k) { return t < k.time; });
  const AnimationKey& a = *(after - 1);
  const AnimationKey& b = *after;
  if (a.value == b.value) return a.rotation;
  const float t = static_cast<float>((time - a.time) / (b.time - a.time));
  return Quat::fromEuler(a.value + (b.value - a.value) * t);
}

void AnimationTrack::prepareRotations() {
  for (AnimationKey& k : keys) k.rotation = Quat::fromEuler(k.value);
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
    case WrapMode::Clamp:
      break;
  }
  return std::clamp(playTime, 0.0, length);
}

}  // namespace engine
