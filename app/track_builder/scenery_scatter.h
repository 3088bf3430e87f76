#pragma once
// Scatters an environment's props beside a piece: the same description
// always gives the same scenery (a fixed generator seeded by the piece's
// name), so the generated templates only change when the description does.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "environment_look.h"

namespace track_builder {

struct PlacedProp {
  std::string kind;
  float x = 0.0f;     // along the path
  float side = 0.0f;  // offset of its foot from the path centre line
  float yaw = 0.0f;
  float radius = 0.0f;
};

class SceneryScatter {
public:
  // Whether a prop of `radius` may stand at (x, side).
  using Allowed = std::function<bool(float x, float side, float radius)>;

  SceneryScatter(const EnvironmentLook& look, const std::string& seedText);

  // Props for [x0, x1] at `density` times each band's rate, both sides.
  std::vector<PlacedProp> scatter(float x0, float x1, float density, const Allowed& allowed);

  // How far a prop reaches from its foot in the ground plane.
  static float radius(const std::vector<PropPart>& parts);

private:
  // splitmix64: tiny, and the same numbers on every platform and library.
  uint64_t next();
  float uniform(float lo, float hi);

  const EnvironmentLook& look_;
  uint64_t state_;
};

}  // namespace track_builder
