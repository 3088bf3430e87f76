#pragma once
// A free camera for looking round the scene with the mouse: the left button
// drag turns it, the right pans it, the middle zooms. The farther the
// pointer is dragged from where the button went down, the faster it moves.
#include "engine/core/component.h"
#include "engine/math/vec3.h"

class MoveCamera : public engine::Component {
public:
  float turnSpeed = 4.0f;
  float panSpeed = 4.0f;
  float zoomSpeed = 4.0f;
  engine::Vec3 mouseOrigin;
  bool isRotating = false;
  bool isPanning = false;
  bool isZooming = false;

  void update() override;

  // The drag from `origin` to `pointer` in viewport units (0 to 1 across the screen).
  static engine::Vec3 viewportDrag(engine::Vec3 pointer, engine::Vec3 origin);
};
