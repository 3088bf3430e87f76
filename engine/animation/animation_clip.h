#pragma once
// A clip: keyed values of a few transform properties over time, for the
// objects under the one that plays it (a tree trunk falling, wings flapping).
// Values between keys are interpolated linearly; Euler angles are
// interpolated as the numbers the designer wrote, so a key of 360 spins a
// full turn instead of standing still.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/math/quat.h"
#include "engine/math/vec3.h"

namespace engine {

// What happens when the play time runs past the clip's length.
enum class WrapMode {
  Once,      // stops at the end and goes back to its first pose
  Loop,      // starts over
  PingPong,  // runs back and forth
  Clamp,     // stops at the end and holds the last pose
};

enum class TrackProperty { LocalPosition, LocalEulerAngles, LocalScale };

struct AnimationKey {
  double time = 0;
  Vec3 value;
  Quat rotation;  // an Euler key's value as a rotation (prepareRotations())
  // Toward the next key, when a single Euler angle changes (most turning
  // keys: a door swinging, a wheel, a head shaking): that angle's axis
  // (0 x, 1 y, 2 z), and the fixed turns before and after it, so that a pose
  // between the two is one turn about that axis, set between them. -1 when
  // more than one angle changes.
  int turningAxis = -1;
  Quat turnBefore, turnAfter;
};

struct AnimationTrack {
  std::string path;  // child path from the playing object, "." for the object itself
  TrackProperty property = TrackProperty::LocalPosition;
  std::vector<AnimationKey> keys;  // at least one, times increasing

  // The value at `time` seconds into the clip: the first key's value before
  // it, the last key's after it.
  Vec3 sample(double time) const;
  // The same, for a player that samples the track frame after frame:
  // `cursor` (0 at first) remembers the pair of keys the last time fell
  // between, so that a time in the same pair or one of the next few is found
  // without searching all the keys.
  Vec3 sample(double time, size_t& cursor) const;
  // The same for an Euler track, as a rotation: a pose held on a key (before
  // the first, after the last, between two equal keys) is the key's rotation
  // worked out once; between two keys the Euler angles are interpolated and
  // turned into a rotation (only the changing one's turn worked out afresh,
  // when just one changes).
  Quat sampleRotation(double time) const;
  Quat sampleRotation(double time, size_t& cursor) const;
  // Works out the keys' rotations; once, when the clip is loaded (and again
  // after its keys change).
  void prepareRotations();
  bool rotationsPrepared = false;

private:
  // The first key after `time`, for a time strictly between the first and
  // the last key.
  size_t keyAfter(double time, size_t& cursor) const;
};

struct AnimationClip {
  std::string name;
  double length = 1;  // seconds, above 0
  WrapMode wrap = WrapMode::Once;
  std::vector<AnimationTrack> tracks;

  // The time within the clip for a play time, by the clip's wrap mode (once
  // and clamp clamp it to [0, length]).
  double wrapTime(double playTime) const;
};

}  // namespace engine
