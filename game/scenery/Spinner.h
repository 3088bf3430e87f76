#pragma once
// A wheel or tyre that turns about its own axes by a fixed angle each
// sixtieth of a second of game time. The angle is scaled by the frame's
// time, so a wheel turns as fast at 120 or 144 frames a second as at 60, and
// stands still while the game is paused.
#include "engine/core/component.h"
#include "engine/math/vec3.h"

class Spinner : public engine::Component {
public:
  void update() override;

  // The turn of one frame lasting `dt` seconds.
  static engine::Vec3 turnFor(engine::Vec3 perSixtieth, float dt);

protected:
  virtual engine::Vec3 perSixtieth() const = 0;  // degrees (x, y, z)
};
