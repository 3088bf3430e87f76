/*
 * Resolves clip tracks to channels, one per transform and property, which clips bound to the same
 * mixer share, so their weighted samples meet in one accumulator. The rest pose is captured when a
 * channel is made, add() only accumulates, and apply() is the step that moves transforms. A few
 * flags let begin() and apply() skip the channel walk when nothing was driven.
 */
#include "engine/animation/pose_mixer.h"

#include "engine/core/debug.h"
#include "engine/core/scene_object.h"
#include "engine/math/vector_ops.h"

namespace engine {

namespace {
// Weights such as 0.3 and 0.7 can sum to just under 1 in floats; this slack keeps the rest pose
// from leaking into a full blend.
constexpr float kFull = 1.0f - 1e-6f;
}

size_t PoseMixer::bind(const AnimationClip& clip, SceneObject& root, std::string_view who) {
  // A binding forgotten by clear() lends its storage to the next one, so a
  // pooled object bound again allocates nothing.
  if (bindingsUsed_ == bindings_.size()) bindings_.emplace_back();
  Binding& b = bindings_[bindingsUsed_];
  b.entries.clear();
  for (const AnimationTrack& track : clip.tracks) {
    SceneObject* target = track.path == "." ? &root : root.findChild(track.path);
    if (!target) {
      Debug::log(std::string(who) + " on " + root.path() + ": clip " + clip.name + " drives \"" + track.path +
                 "\", which " + root.path() + " does not have");
      continue;
    }
    // The entry points into clip.tracks, so the clip must outlive the binding. The channel is an
    // index because channels_ may still grow and move.
    b.entries.push_back({&track, channelFor(target->transform(), track.property)});
  }
  return bindingsUsed_++;
}

void PoseMixer::reserve(size_t bindings, size_t tracksEach, size_t channels) {
  if (bindings_.size() < bindings) bindings_.resize(bindings);
  for (Binding& b : bindings_) b.entries.reserve(tracksEach);
  channels_.reserve(channels);
}

size_t PoseMixer::channelFor(Transform& target, TrackProperty property) {
  // A channel already there keeps its first rest pose; capturing again could take an animated
  // value for rest.
  for (size_t i = 0; i < channels_.size(); ++i)
    if (channels_[i].target == &target && channels_[i].property == property) return i;
  Channel c;
  c.target = &target;
  c.property = property;
  c.restRotation = target.localRotation();
  c.restValue = property == TrackProperty::LocalScale ? target.localScale() : target.localPosition();
  channels_.push_back(c);
  return channels_.size() - 1;
}

void PoseMixer::clear(bool restorePose) {
  // Must run before the channels go, as they hold the rest values. Handles from earlier bind()
  // calls are void afterwards, since numbering restarts at 0.
  if (restorePose)
    for (Channel& c : channels_) write(c, c.restValue, c.restRotation);
  channels_.clear();
  bindingsUsed_ = 0;
  addedAny_ = drivenAny_ = false;
  sumsZeroed_ = true;
}

void PoseMixer::begin() {
  addedAny_ = false;
  if (sumsZeroed_) return;
  for (Channel& c : channels_) {
    c.sum = Vec3::zero();
    c.weight = 0;
  }
  sumsZeroed_ = true;
}

void PoseMixer::add(size_t binding, double clipTime, float weight) {
  if (weight <= 0) return;
  for (Entry& e : bindings_[binding].entries) {
    Channel& c = channels_[e.channel];
    if (c.property == TrackProperty::LocalEulerAngles) {
      // A running mean: each rotation pulls by its share of the weight so far.
      const Quat q = e.track->sampleRotation(clipTime, e.cursor);
      // Weights 1, 1 and 2 give slerp factors 1/2 and 2/4, so c.weight must be raised only
      // afterwards.
      c.rotation = c.weight == 0 ? q : slerp(c.rotation, q, weight / (c.weight + weight));
    } else {
      c.sum += e.track->sample(clipTime, e.cursor) * weight;
    }
    c.weight += weight;
    addedAny_ = true;
    sumsZeroed_ = false;
  }
}

void PoseMixer::apply() {
  // Nothing driven now or last frame: no channel would be written or change.
  if (!addedAny_ && !drivenAny_) return;
  drivenAny_ = addedAny_;
  for (Channel& c : channels_) {
    const bool driven = c.weight > 0;
    if (driven) {
      // Dividing first applies a partial weight once: a lone sample of 8 at weight 0.25 has sum 2
      // and mean 8, and from rest 0 lands on 2.
      const Vec3 mean = c.sum / c.weight;
      if (c.weight >= kFull) {
        write(c, mean, c.rotation);
      } else {
        write(c, lerp(c.restValue, mean, c.weight), slerp(c.restRotation, c.rotation, c.weight));
      }
    } else if (restUnused_ && c.drivenLastFrame) {
      // Written once, on the first undriven frame; after that other code may move the property
      // freely.
      write(c, c.restValue, c.restRotation);
    }
    c.drivenLastFrame = driven;
  }
}

void PoseMixer::write(const Channel& c, Vec3 value, Quat rotation) {
  switch (c.property) {
    case TrackProperty::LocalPosition: c.target->setLocalPosition(value); break;
    case TrackProperty::LocalScale: c.target->setLocalScale(value); break;
    case TrackProperty::LocalEulerAngles: c.target->setLocalRotation(rotation); break;
  }
}

}  // namespace engine
