#pragma once
// A centripetal Catmull-Rom curve through a list of points: it passes through
// every point, bends smoothly between them, and (unlike the uniform kind)
// never loops or overshoots where points are unevenly spaced, which keeps a
// camera flight from swinging wide near a close pair of points.
#include <span>

#include "engine/math/vec3.h"

namespace engine {

class CatmullRom {
public:
  // The curve at `u` in point-index units: u = 2 is the third point, 2.5 half
  // way (in curve parameter) between the third and the fourth. u is clamped to
  // [0, size - 1]; the ends are continued by mirroring their neighbours, so
  // the flight leaves the first point and reaches the last one heading along
  // the path. An empty list gives zero.
  static Vec3 at(std::span<const Vec3> points, double u);

private:
  static Vec3 segment(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, double s);
};

}  // namespace engine
