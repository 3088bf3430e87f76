/*
 * Computes gravity in the device's own axes from its two angles, as a unit vector.
 */
#include "engine/input/device_orientation.h"

#include <cmath>

namespace engine {

Vec3 DeviceOrientation::gravity() const {
  constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;
  const double b = beta * kRadiansPerDegree, g = gamma * kRadiansPerDegree;
  // With beta 90 and gamma 0 this is about (0, -1, 0).
  return {static_cast<float>(std::sin(g) * std::cos(b)), static_cast<float>(-std::sin(b)),
          static_cast<float>(-std::cos(g) * std::cos(b))};
}

}  // namespace engine
