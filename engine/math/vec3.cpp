/*
 * Computes the Euclidean length of a Vec3, on which both distance and normalized are built.
 */
#include "engine/math/vec3.h"

#include <cmath>

namespace engine {

float length(Vec3 v) { return std::sqrt(sqrLength(v)); }

float distance(Vec3 a, Vec3 b) { return length(a - b); }

Vec3 normalized(Vec3 v) {
  const float len = length(v);
  return len > 0.0f ? v / len : Vec3::zero();
}

}  // namespace engine
