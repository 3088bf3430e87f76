#pragma once
// An animal that walks its beat, 15 units a second, turning round every 20
// seconds.
#include "game/scenery/TimedShuttle.h"

class MovingAnimal : public TimedShuttle {
protected:
  engine::Vec3 forwardEuler() const override { return {0, 90, 0}; }
  engine::Vec3 backwardEuler() const override { return {0, -90, 0}; }
  engine::Vec3 walk() const override { return engine::Vec3::forward() * 15.0f; }
};
