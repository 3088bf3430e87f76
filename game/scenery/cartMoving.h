#pragma once
// A cart that rolls sideways along its rails, 15 units a second, turning
// round every 20 seconds.
#include "game/scenery/TimedShuttle.h"

class cartMoving : public TimedShuttle {
protected:
  engine::Vec3 forwardEuler() const override { return {0, 0, 0}; }
  engine::Vec3 backwardEuler() const override { return {0, 180, 0}; }
  engine::Vec3 walk() const override { return engine::Vec3::right() * -15.0f; }
};
