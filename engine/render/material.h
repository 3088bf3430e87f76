#pragma once
// How a surface or the sky looks. Surfaces are lit (ambient plus the scene's
// directional light) and fogged; a pattern paints a second colour over the
// base in world-sized stripes or squares, so a stretched bar keeps square
// stripes. Warning bars are striped: a bar to duck under must never look like
// a plain log to jump over.
#include <string>

#include "engine/math/vec3.h"

namespace engine {

enum class MaterialPattern { None, Stripes, Checker };

// A gradient over the whole view: `top` straight up, `horizon` level,
// `bottom` straight down.
struct SkyGradient {
  Vec3 top{0.35f, 0.55f, 0.9f};
  Vec3 horizon{0.8f, 0.88f, 0.95f};
  Vec3 bottom{0.45f, 0.45f, 0.45f};
};

struct Material {
  std::string name;
  Vec3 color = Vec3::one();
  Vec3 emissive = Vec3::zero();  // added after lighting: glows in the dark
  MaterialPattern pattern = MaterialPattern::None;
  Vec3 patternColor = Vec3::zero();
  float patternScale = 4.0f;  // world units per stripe pair or checker square pair
  bool isSky = false;         // a sky material: only `sky` is used
  SkyGradient sky;
};

}  // namespace engine
