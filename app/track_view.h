#pragma once
// The track ahead as the autopilot reads it: the path's centre line and its
// lateral axis, sampled along the path from the character on, over the
// current piece and into the next. The tilt sets an offset from the path,
// and the placement puts coins and obstacles at offsets from it, so lanes
// are offsets, not world z: on an S-bend a lane's world z changes under the
// character while its offset stays.
#include <array>
#include <cstddef>

#include "engine/math/vec3.h"

class CheckPointsMain;
class PlayerControler;

class TrackView {
public:
  static constexpr float kStep = 20.0f;    // between samples, along the path
  static constexpr float kReach = 300.0f;  // how far ahead the view goes

  // Samples the path from the character's distance on the current piece.
  void update(const PlayerControler& player, CheckPointsMain& path);
  bool empty() const { return count_ == 0; }

  // The world point `along` units ahead on the path, `offset` to its side.
  engine::Vec3 at(float along, float offset) const;
  // Where a world point lies: its distance ahead along the path and its
  // offset from it (measured at the sample nearest in x, the first of
  // equally near ones).
  float alongOf(engine::Vec3 p) const { return alongOf(p, nearest(p)); }
  float offsetOf(engine::Vec3 p) const { return offsetOf(p, nearest(p)); }
  // The same, measured at a sample already found for the point (a point
  // looked at both ways is placed once).
  int nearest(engine::Vec3 p) const;
  float alongOf(engine::Vec3 p, int sample) const;
  float offsetOf(engine::Vec3 p, int sample) const;

private:
  struct Sample {
    engine::Vec3 centre;
    engine::Vec3 side;  // unit, horizontal: toward a positive offset
  };
  static constexpr std::size_t kSamples = static_cast<std::size_t>(kReach / kStep) + 2;
  int nearestByScan(float x) const;
  int nearestInRising(float x) const;

  // What the samples were taken from, kept to tell when they still hold: a
  // frame without a physics step, or a turn holding the character, asks for
  // the same ones again. A path longer than the room is never kept.
  struct Source {
    static constexpr std::size_t kRoom = 64;
    bool kept = false;
    float distance = 0.0f, length = 0.0f, next = 0.0f;
    std::size_t points = 0, nextPoints = 0;
    std::array<engine::Vec3, kRoom> path{}, nextPath{};
  };
  bool sameSource(float distance, float length, float next, const CheckPointsMain& path) const;
  void keepSource(float distance, float length, float next, const CheckPointsMain& path);
  void takeSamples(float distance, float length, float next, const CheckPointsMain& path);

  Source source_;
  std::array<Sample, kSamples> samples_{};
  // The samples' x on their own, and whether it rises from each to the
  // next, as it does everywhere but in a corner: then the nearest is
  // found by halving instead of by a scan.
  std::array<float, kSamples> xs_{};
  bool rising_ = false;
  int count_ = 0;
};
