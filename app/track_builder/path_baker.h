#pragma once
// Bakes a piece's path record the way the game's own editor operation does:
// the checkpoints are made as children of a checkpoint group in a scratch
// scene and PathLineDrawer::SetCPValues resamples them, so the record in
// the template is exactly what the game code makes of those checkpoints.
#include <string>
#include <vector>

#include "engine/math/vec3.h"

namespace track_builder {

struct BakedPath {
  std::vector<engine::Vec3> points;  // 53 control points, the piece's own frame, y = 0
  float length = 0.0f;               // the measured length of the baked curve
};

class PathBaker {
public:
  // "CP_01" .. "CP_09", then "CP_10" on: in name order they stay in path order.
  static std::string checkpointName(size_t number);
  // At least two checkpoints, in path order.
  static BakedPath bake(const std::vector<engine::Vec3>& checkpoints);
};

}  // namespace track_builder
