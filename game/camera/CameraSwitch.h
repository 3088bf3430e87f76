#pragma once
// Which camera drives the main camera through a run: the run camera (0),
// the alternative run camera that flies in, keeps a steady height and has
// its own shake (1), or the simple follow camera at height 12 (2). The
// three sit on the main camera; one drives at a time. Next switches (the V
// key in the window); the choice holds from run to run. The opening flight
// and the run-start flight always drive the camera themselves: another view
// takes over only once the run camera would.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/math/vec3.h"

class CameraSwitch : public engine::Component {
public:
  static constexpr int32_t kViews = 3;
  static inline CameraSwitch* instance = nullptr;

  int32_t view = 0;
  // The follow camera only moves the camera: it looks this way (Euler degrees).
  engine::Vec3 followRotation{8.0f, 90.0f, 0.0f};

  void awake() override;
  void onDestroy() override;
  void update() override;
  void Next();
  // The camera component that moves the main camera in a run now: the run
  // camera unless another view has taken over.
  engine::Component* driving() const;

private:
  int32_t wanted() const;
  void apply(int32_t v);
  int32_t applied_ = 0;
};
