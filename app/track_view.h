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
  // offset from it (measured at the sample nearest in x).
  float alongOf(engine::Vec3 p) const;
  float offsetOf(engine::Vec3 p) const;

private:
  struct Sample {
    engine::Vec3 centre;
    engine::Vec3 side;  // unit, horizontal: toward a positive offset
  };
  int nearest(engine::Vec3 p) const;

  std::array<Sample, static_cast<std::size_t>(kReach / kStep) + 2> samples_{};
  int count_ = 0;
};
