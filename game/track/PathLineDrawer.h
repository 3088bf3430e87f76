#pragma once
// The baked path of a track piece, carried by its checkpoint group: 53
// control points (two extrapolated ends around 51 points at equal arc
// length) in the piece's own frame, and the nominal length that all distance
// and percent arithmetic of a run uses.
#include <vector>

#include "engine/core/component.h"
#include "engine/math/vec3.h"

class PathLineDrawer : public engine::Component {
public:
  static constexpr int kBakedPoints = 53;

  std::vector<engine::Vec3> Parameterized_CPPositions = std::vector<engine::Vec3>(kBakedPoints);
  float fPathLength = 400.0f;       // authored; the run's arithmetic uses it
  float fPathLengthReality = 0.0f;  // measured by the bake; never read in a run

  // Bakes the record from the group's children (the checkpoints "CP_01",
  // "CP_02", ... in name order): 51 points resampled at equal arc length
  // with extrapolated ends. A tool operation; nothing calls it in a run.
  // Needs at least two checkpoints.
  void SetCPValues();

  // The length of the spline through `pts`, summed over 20 samples a point.
  static float Length(const std::vector<engine::Vec3>& pts);
};
