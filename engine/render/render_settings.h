#pragma once
// The look of a scene as a whole: the ambient light, distance fog and the
// sky. One object of the scene carries it; the first that came on is used.
// Without one the scene is drawn with the defaults below and no fog.
#include <string>

#include "engine/core/component.h"
#include "engine/math/vec3.h"

namespace engine {

class RenderSettings : public Component {
public:
  Vec3 ambientColor{0.45f, 0.45f, 0.5f};
  bool fog = true;
  Vec3 fogColor{0.75f, 0.82f, 0.9f};
  // Linear fog: none nearer than fogStart, all fog colour from fogEnd on
  // (world units from the camera).
  float fogStart = 300.0f;
  float fogEnd = 1200.0f;

  // The sky material drawn behind everything (a name from the material
  // library); the game switches it as new stretches of track begin.
  const std::string& skybox() const { return skybox_; }
  void setSkybox(std::string materialName) { skybox_ = std::move(materialName); }

  // The scene's settings: the first enabled on an active object, or null.
  static RenderSettings* current();

  void onEnable() override;
  void onDisable() override;

private:
  std::string skybox_;
};

}  // namespace engine
