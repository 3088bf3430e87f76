#pragma once
// A camera: where the scene is seen from and how. Perspective by default;
// orthographic cameras give their half height in world units.
#include "engine/core/component.h"
#include "engine/math/bounds.h"
#include "engine/math/mat4.h"

namespace engine {

class Camera : public Component {
public:
  float fieldOfView = 60.0f;  // vertical, degrees
  bool orthographic = false;
  float orthographicSize = 5.0f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;

  // The first active, enabled camera on an object tagged "MainCamera".
  static Camera* main();

  float aspect() const;
  Mat4 projection() const;
  Mat4 view() const;
  // A point of the screen (pixels, y up) at `depth` units in front of the
  // camera, in the world.
  Vec3 screenToWorldPoint(Vec3 screen) const;

  void onEnable() override;
  void onDisable() override;
};

}  // namespace engine
