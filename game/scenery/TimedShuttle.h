#pragma once
// A prop that goes back and forth beside the track, turning round every 20
// seconds: a cart on rails, an animal on its beat. Each frame of one phase
// schedules the switch to the other 20 seconds on; the calls all land in the
// next phase and set the state already current, so the direction changes
// every 20 seconds.
#include "engine/core/component.h"
#include "engine/math/vec3.h"

class TimedShuttle : public engine::Component {
public:
  bool forwardcheck = true;
  bool backcheck = false;

  void ForwardTrue();
  void BackwardTrue();
  void update() override;

protected:
  // The pose facing each way (local Euler angles, in the piece's frame, so
  // a piece turned at a corner carries the beat with it) and the way it
  // walks, in its own axes, per second.
  virtual engine::Vec3 forwardEuler() const = 0;
  virtual engine::Vec3 backwardEuler() const = 0;
  virtual engine::Vec3 walk() const = 0;

private:
  void move(engine::Vec3 euler, const char* next, void (TimedShuttle::*turn)());
};
