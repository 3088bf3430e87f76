#pragma once
// A procedural sprite: layers of shapes in a unit box, drawn first to last.
#include <string>
#include <vector>

#include "engine/ui/sprite_shape.h"

namespace engine {

struct Sprite {
  std::string name;
  // Width over height of the unit box; an Image that preserves the aspect
  // keeps it.
  float aspect = 1.0f;
  std::vector<SpriteShape> layers;
};

}  // namespace engine
