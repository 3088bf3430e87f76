#pragma once
// A device's orientation as a browser reports it (the deviceorientation
// event's beta and gamma, in degrees) turned into the gravity the game's
// accelerometer input reads: in g, in the device's own axes (x toward its
// right edge, y toward its top, z out of the screen), lying flat face up
// (0, 0, -1).
//
// The browser's angles are the rotation from the earth's frame to the
// device's: alpha about z, then beta about the new x, then gamma about the
// new y. Gravity (straight down, -z on the earth) seen from the device is
// that rotation undone; alpha, a turn about the vertical, changes nothing.
// Unlike a raw accelerometer the angles come from the fused sensors, so
// the reading is steady while the phone is shaken by the player's hands.
#include "engine/math/vec3.h"

namespace engine {

struct DeviceOrientation {
  double beta = 0.0;   // front to back, [-180, 180): 90 stands the phone upright
  double gamma = 0.0;  // left to right, [-90, 90): positive lowers the right edge

  Vec3 gravity() const;
};

}  // namespace engine
