#pragma once
// Writes the poses of one or more clips, blended by weight, into the
// transforms their tracks name under one root object. Internal to the
// animation module: animators and clip players each own one.
//
// Per frame: begin(), add() each clip with its time and weight, apply(). A
// property whose weights add up to 1 or more takes their weighted mean; one
// with less is blended from its rest pose (its value when it was bound), so
// a clip fading out lets it return to rest.
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/math/quat.h"

namespace engine {

class SceneObject;
class Transform;

class PoseMixer {
public:
  // `restUnused`: a property that some clip drove last frame and none drives
  // now goes back to its rest pose (an animator's state without that track);
  // otherwise it keeps what it has (a stopped clip leaves its pose).
  explicit PoseMixer(bool restUnused) : restUnused_(restUnused) {}

  // Finds the transforms the clip's tracks name under `root` and returns the
  // handle for add(). A track whose object is missing is skipped, with one
  // line in the debug log naming `who` (the kind of player) on `root`.
  size_t bind(const AnimationClip& clip, SceneObject& root, std::string_view who);
  // Room for binding each of these clips once (an animator's states, a clip
  // player's clips), so that binding them as they are first played, in the
  // middle of a run, allocates nothing.
  // `clipOf` gives the clip of an element of `items` (or null).
  template <class Items, class ClipOf>
  void reserveFor(const Items& items, ClipOf clipOf) {
    size_t count = 0, most = 0, all = 0;
    for (const auto& item : items) {
      const AnimationClip* clip = clipOf(item);
      if (!clip) continue;
      ++count;
      most = std::max(most, clip->tracks.size());
      all += clip->tracks.size();
    }
    reserve(count, most, all);
  }
  // Forgets every binding; with restorePose the bound properties get their
  // rest pose back first.
  void clear(bool restorePose);

  void begin();
  void add(size_t binding, double clipTime, float weight);
  void apply();

private:
  struct Channel {
    Transform* target = nullptr;
    TrackProperty property = TrackProperty::LocalPosition;
    Vec3 restValue;
    Quat restRotation;
    Vec3 sum;       // weighted sum of positions or scales
    Quat rotation;  // running weighted mean of rotations
    float weight = 0;
    bool drivenLastFrame = false;
  };
  struct Entry {
    const AnimationTrack* track;
    size_t channel;
    size_t cursor = 0;  // where the track's keys were last sampled
  };
  struct Binding {
    std::vector<Entry> entries;
  };

  void reserve(size_t bindings, size_t tracksEach, size_t channels);
  size_t channelFor(Transform& target, TrackProperty property);
  static void write(const Channel& c, Vec3 value, Quat rotation);

  bool restUnused_;
  // A frame that adds nothing, after one that drove nothing, changes
  // nothing: idle players (a clip player with no clip playing, an animator in
  // a state without a clip) skip the walk over their channels.
  bool addedAny_ = false;   // since begin()
  bool drivenAny_ = false;  // by the last apply()
  bool sumsZeroed_ = true;  // every channel's sum and weight are 0 (nothing added since)
  std::vector<Channel> channels_;
  std::vector<Binding> bindings_;  // the first bindingsUsed_ are live
  size_t bindingsUsed_ = 0;
};

}  // namespace engine
