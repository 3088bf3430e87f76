#pragma once
// A free camera for looking round the scene with the mouse: the left button
// drag turns it, the right pans it, the middle zooms. The farther the
// pointer is dragged from where the button went down, the faster it moves.
//
// In the window a key switches it on and off (Toggle): while it is on the run
// stands still and the run camera lets go of the camera; switched off, the
// camera is back where it was and the run goes on.
#include "engine/core/component.h"
#include "engine/math/quat.h"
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

  static inline MoveCamera* instance = nullptr;

  void awake() override;
  void onDestroy() override;
  void update() override;
  void Toggle();

  // The drag from `origin` to `pointer` in viewport units (0 to 1 across the screen).
  static engine::Vec3 viewportDrag(engine::Vec3 pointer, engine::Vec3 origin);

private:
  void lookAround();
  void backToTheRun();
  engine::Vec3 heldPosition_;
  engine::Quat heldRotation_;
  float heldTimeScale_ = 1.0f;
  engine::Component* runCamera_ = nullptr;  // switched off while looking round
  bool runCameraWasOn_ = false;
};
