#pragma once
// What an environment's pieces are made of: the materials of ground, walls
// and water, the props that stand beside the track (each a few built-in
// meshes) and how densely they are scattered.
#include <map>
#include <string>
#include <vector>

#include "engine/math/vec3.h"

namespace track_builder {

// One mesh of a prop, placed relative to the prop's foot.
struct PropPart {
  std::string mesh;
  std::string material;
  engine::Vec3 position;
  engine::Vec3 scale = engine::Vec3::one();
};

// A band of props on both sides of the track: `perHundred` props per 100
// units of track, standing `nearest` to `farthest` units off the path.
struct SceneryBand {
  std::vector<std::string> kinds;
  float perHundred = 0.0f;
  float nearest = 0.0f;
  float farthest = 0.0f;
};

struct EnvironmentLook {
  std::string ground;   // the track's surface
  std::string terrain;  // the land beside the track
  std::string wall;     // side walls
  std::string deadEnd;  // the wall that closes a corner's junction
  std::string chasm;    // the bottom of a gap
  std::string water;    // streams and splash stretches
  std::string snow;     // the cover of a snow stretch
  std::string tunnel;   // the vault over an idle stretch
  float wallHeight = 5.0f;
  std::map<std::string, std::vector<PropPart>> props;
  std::vector<SceneryBand> scenery;
};

}  // namespace track_builder
