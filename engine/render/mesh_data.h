#pragma once
// The shapes every scene is built from, made once when the renderer starts.
// All are unit-sized and centred on the object's origin, so an object's scale
// is its size in world units:
//   Box       1 x 1 x 1, faces on x, y, z = +-0.5
//   Cylinder  radius 0.5, height 1 along y (y = -0.5 .. 0.5), capped
//   Sphere    radius 0.5
//   Cone      base radius 0.5 at y = -0.5, apex at y = +0.5, capped base
//   Plane     1 x 1 in the xz plane at y = 0, facing +y (ground, shadows)
//   Quad      1 x 1 in the xy plane at z = 0, facing -z (toward a camera
//             looking along +z; billboards)
// Triangles wind so that cross(b - a, c - a), taken on the coordinates as they
// are, points along the outward normal; the renderer turns that into GL's
// front-face order after the view's z mirror.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vec3.h"

namespace engine {

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
};

struct MeshData {
  std::string name;
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;  // three per triangle

  static MeshData box();
  static MeshData cylinder(int segments = 24);
  static MeshData sphere(int rings = 12, int segments = 24);
  static MeshData cone(int segments = 24);
  static MeshData plane();
  static MeshData quad();
  // Every built-in shape, in a fixed order (their index is the mesh id).
  static std::vector<MeshData> builtIns();

  // Radius of the sphere about the origin that holds every vertex.
  float boundingRadius() const;
};

}  // namespace engine
