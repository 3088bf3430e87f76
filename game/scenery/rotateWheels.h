#pragma once
// A spinner: a cart's wheels, slowly, 0, 0, -5 degrees each sixtieth of a second.
#include "game/scenery/Spinner.h"

class rotateWheels : public Spinner {
protected:
  engine::Vec3 perSixtieth() const override { return {0, 0, -5}; }
};
