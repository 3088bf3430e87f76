#pragma once
// The frame a piece is described in (x along the path, z to the side) and
// where its things stand in the piece itself. On a straight piece the two
// are the same. A corner's path runs straight through the pivot and never
// moves; the piece turns a quarter about the pivot under the character, so
// whatever the description puts past the pivot is laid, before the turn, on
// the exit branch that the turn swings onto the path.
#include <vector>

#include "engine/math/vec3.h"
#include "patch_description.h"

namespace track_builder {

// A box or prop in one frame: its centre, its size along the frame's axes
// and its heading (degrees about the vertical).
struct Pose {
  engine::Vec3 position;
  engine::Vec3 size = engine::Vec3::one();
  float yaw = 0.0f;
};

enum class Exit { Right, Left };

class PathFrame {
public:
  static constexpr float kJunctionHalf = 25.0f;  // the junction is a square of side 50 about the pivot

  explicit PathFrame(const PatchDescription& patch);

  // The path's side offset at x (non-zero only in a bend).
  float centre(float x) const;
  // The least and greatest offset over [x0, x1].
  float lowest(float x0, float x1) const;
  float highest(float x0, float x1) const;

  bool corner() const { return corner_; }
  float pivot() const { return pivot_; }
  const std::vector<Exit>& exits() const { return exits_; }
  bool exitsTo(Exit e) const;

  // The turn that lays the exit branch onto the path: a right corner turns
  // counter-clockwise seen from above, which in this left-handed world is a
  // yaw of -90 degrees about the pivot; a left corner +90.
  static float turnDegrees(Exit e) { return e == Exit::Right ? -90.0f : 90.0f; }
  // Where a pose given as the character meets it after turning toward `e`
  // stands in the piece before the turn (the inverse of that turn).
  Pose onExit(const Pose& afterTurn, Exit e) const;
  // Every place a pose stands in the piece: itself up to the junction's far
  // edge (and on a straight piece), one per exit branch beyond it.
  std::vector<Pose> place(const Pose& pose) const;

private:
  std::optional<Bend> bend_;
  bool corner_ = false;
  float pivot_ = 0.0f;
  std::vector<Exit> exits_;
};

}  // namespace track_builder
