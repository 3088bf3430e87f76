#pragma once
// A spinner: a wheel lying flat, a carousel, 0, 5, 0 degrees each sixtieth of a second.
#include "game/scenery/Spinner.h"

class wheelMove : public Spinner {
protected:
  engine::Vec3 perSixtieth() const override { return {0, 5, 0}; }
};
