#pragma once
// A spinner: a tyre rolling forward, 0, 0, 15 degrees each sixtieth of a second.
#include "game/scenery/Spinner.h"

class RotateTire : public Spinner {
protected:
  engine::Vec3 perSixtieth() const override { return {0, 0, 15}; }
};
