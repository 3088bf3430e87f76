#pragma once
// A directional light, like the sun: it shines along its object's forward
// axis (local +z) with `color` times `intensity`. The scene is lit by the
// first light that came on; without one only the ambient colour lights it.
#include <vector>

#include "engine/core/component.h"
#include "engine/math/vec3.h"

namespace engine {

class Light : public Component {
public:
  Vec3 color = Vec3::one();
  float intensity = 1.0f;

  // The first enabled light on an active object, or null.
  static Light* main();
  Vec3 direction() const;

  void onEnable() override;
  void onDisable() override;
};

}  // namespace engine
