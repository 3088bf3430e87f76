#include "engine/camera_path/internal/catmull_rom.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct DVec {
  double x, y, z;
};
DVec d(Vec3 v) { return {v.x, v.y, v.z}; }
DVec mix(DVec a, double wa, DVec b, double wb) {
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb};
}
// The knot spacing: the square root of the distance (centripetal). Points on
// top of each other would give a zero spacing and a division by it.
double knot(DVec a, DVec b) {
  const double dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
  return std::max(std::sqrt(std::sqrt(dx * dx + dy * dy + dz * dz)), 1e-6);
}
// The point of a straight line through a (at ta) and b (at tb) at time t.
DVec lerpAt(DVec a, double ta, DVec b, double tb, double t) {
  return mix(a, (tb - t) / (tb - ta), b, (t - ta) / (tb - ta));
}

}  // namespace

Vec3 CatmullRom::segment(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, double s) {
  if (p1 == p2) return p1;  // a pause at one place
  // Barry and Goldman's pyramid: three lines, two blends of them, one blend
  // of those, each at the centripetal knot times.
  const DVec a = d(p0), b = d(p1), c = d(p2), e = d(p3);
  const double t0 = 0, t1 = t0 + knot(a, b), t2 = t1 + knot(b, c), t3 = t2 + knot(c, e);
  const double t = t1 + s * (t2 - t1);
  const DVec a1 = lerpAt(a, t0, b, t1, t), a2 = lerpAt(b, t1, c, t2, t), a3 = lerpAt(c, t2, e, t3, t);
  const DVec b1 = lerpAt(a1, t0, a2, t2, t), b2 = lerpAt(a2, t1, a3, t3, t);
  const DVec r = lerpAt(b1, t1, b2, t2, t);
  return {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.z)};
}

Vec3 CatmullRom::at(std::span<const Vec3> points, double u) {
  const size_t n = points.size();
  if (n == 0) return Vec3::zero();
  if (n == 1) return points[0];
  const double last = static_cast<double>(n - 1);
  u = std::clamp(u, 0.0, last);
  const size_t i = std::min(static_cast<size_t>(u), n - 2);
  const double s = u - static_cast<double>(i);
  const Vec3 p1 = points[i], p2 = points[i + 1];
  const Vec3 p0 = i > 0 ? points[i - 1] : p1 + (p1 - p2);
  const Vec3 p3 = i + 2 < n ? points[i + 2] : p2 + (p2 - p1);
  return segment(p0, p1, p2, p3, s);
}

}  // namespace engine
