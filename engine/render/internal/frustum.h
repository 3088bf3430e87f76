#pragma once
// The six planes of what a camera sees, taken from its view-projection
// matrix, to leave out objects that are wholly off screen.
#include <array>

#include "engine/math/mat4.h"
#include "engine/math/vec3.h"

namespace engine {

class Frustum {
public:
  explicit Frustum(const Mat4& viewProjection);
  // False only when the sphere lies wholly outside some plane.
  bool intersectsSphere(Vec3 centre, float radius) const;

private:
  struct Plane {
    Vec3 normal;
    float offset;
  };
  std::array<Plane, 6> planes_;
};

}  // namespace engine
