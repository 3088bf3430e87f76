#include "engine/render/internal/frustum.h"

#include <cmath>

namespace engine {

Frustum::Frustum(const Mat4& m) {
  // Each plane is the fourth row plus or minus one of the first three
  // (clip-space -w <= x, y, z <= w).
  for (int axis = 0; axis < 3; ++axis)
    for (int side = 0; side < 2; ++side) {
      const float s = side == 0 ? 1.0f : -1.0f;
      Vec3 n{m(3, 0) + s * m(axis, 0), m(3, 1) + s * m(axis, 1), m(3, 2) + s * m(axis, 2)};
      float d = m(3, 3) + s * m(axis, 3);
      const float len = length(n);
      if (len > 0.0f) {
        n = n / len;
        d /= len;
      }
      planes_[static_cast<size_t>(axis * 2 + side)] = {n, d};
    }
}

bool Frustum::intersectsSphere(Vec3 centre, float radius) const {
  for (const Plane& p : planes_)
    if (dot(p.normal, centre) + p.offset < -radius) return false;
  return true;
}

}  // namespace engine
