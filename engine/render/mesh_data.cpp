/*
 * Builds the unit shapes as vertices, each with a position and a normal, and triangles that index
 * them. A shape function starts from an empty mesh and fills it through small helpers; the
 * vertices of a triangle go in first, then its indices with an outward direction, from which the
 * winding is settled. Flat faces and rims get their own copies of shared corners, because a vertex
 * holds one normal and the edges must shade hard.
 */
#include "engine/render/mesh_data.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// Appends a triangle, swapping two corners if needed so that its winding
// agrees with the outward direction `out`.
void triangle(MeshData& m, uint32_t a, uint32_t b, uint32_t c, Vec3 out) {
  const Vec3 pa = m.vertices[a].position, pb = m.vertices[b].position, pc = m.vertices[c].position;
  // For corners (0,0,0), (1,0,0), (0,0,1) and out = +y, the cross product is (0,-1,0) and the dot
  // is -1, so b and c change places.
  if (dot(cross(pb - pa, pc - pa), out) < 0.0f) std::swap(b, c);
  m.indices.insert(m.indices.end(), {a, b, c});
}

uint32_t vertex(MeshData& m, Vec3 p, Vec3 n) {
  m.vertices.push_back({p, n});
  return static_cast<uint32_t>(m.vertices.size() - 1);
}

// A flat quad from four corners in order around it, facing `n`.
void face(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
  // The quad is split along the diagonal from a to c, so the corners must go round in order;
  // either way round will do, since triangle() sets the winding.
  const uint32_t i = vertex(m, a, n), j = vertex(m, b, n), k = vertex(m, c, n), l = vertex(m, d, n);
  triangle(m, i, j, k, n);
  triangle(m, i, k, l, n);
}

// A flat disc of radius 0.5 at height y, facing up (+1) or down (-1).
void cap(MeshData& m, float y, float facing, int segments) {
  const Vec3 n{0.0f, facing, 0.0f};
  const uint32_t centre = vertex(m, {0.0f, y, 0.0f}, n);
  for (int s = 0; s < segments; ++s) {
    // The product is a float before the division, so no integer division cuts the angle short.
    const float a0 = kTau * s / segments, a1 = kTau * (s + 1) / segments;
    const uint32_t p = vertex(m, {0.5f * std::cos(a0), y, 0.5f * std::sin(a0)}, n);
    const uint32_t q = vertex(m, {0.5f * std::cos(a1), y, 0.5f * std::sin(a1)}, n);
    triangle(m, centre, p, q, n);
  }
}

}  // namespace

MeshData MeshData::box() {
  MeshData m;
  m.name = "Box";
  const float h = 0.5f;
  face(m, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, Vec3::right());
  face(m, {-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, Vec3::left());
  face(m, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, Vec3::up());
  face(m, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, Vec3::down());
  face(m, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, Vec3::forward());
  face(m, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, Vec3::back());
  return m;
}

MeshData MeshData::cylinder(int segments) {
  MeshData m;
  m.name = "Cylinder";
  for (int s = 0; s < segments; ++s) {
    const float a0 = kTau * s / segments, a1 = kTau * (s + 1) / segments;
    // These normals point straight out from the axis, and neighbouring slices give the same one at
    // their common edge, so the side shades as round.
    const Vec3 n0{std::cos(a0), 0.0f, std::sin(a0)}, n1{std::cos(a1), 0.0f, std::sin(a1)};
    const uint32_t b0 = vertex(m, {0.5f * n0.x, -0.5f, 0.5f * n0.z}, n0);
    const uint32_t t0 = vertex(m, {0.5f * n0.x, 0.5f, 0.5f * n0.z}, n0);
    const uint32_t b1 = vertex(m, {0.5f * n1.x, -0.5f, 0.5f * n1.z}, n1);
    const uint32_t t1 = vertex(m, {0.5f * n1.x, 0.5f, 0.5f * n1.z}, n1);
    // The middle direction of the slice. It takes three or more segments: with two, n0 and n1
    // point opposite ways and their sum gives no usable direction.
    const Vec3 out = normalized(n0 + n1);
    triangle(m, b0, t0, t1, out);
    triangle(m, b0, t1, b1, out);
  }
  cap(m, 0.5f, 1.0f, segments);
  cap(m, -0.5f, -1.0f, segments);
  return m;
}

MeshData MeshData::sphere(int rings, int segments) {
  MeshData m;
  m.name = "Sphere";
  for (int r = 0; r <= rings; ++r) {
    // Row 0 is the top pole (y = 0.5) and the last row the bottom one.
    const float polar = std::numbers::pi_v<float> * r / rings;
    // The last column repeats the first at a full turn, so s + 1 below needs no wrapping. The
    // default sizes give 13 * 25 = 325 vertices.
    for (int s = 0; s <= segments; ++s) {
      const float a = kTau * s / segments;
      const Vec3 n{std::sin(polar) * std::cos(a), std::cos(polar), std::sin(polar) * std::sin(a)};
      vertex(m, n * 0.5f, n);
    }
  }
  // With 24 segments a row has 25 vertices, so at(2, 3) is 2 * 25 + 3 = 53.
  const auto at = [&](int r, int s) { return static_cast<uint32_t>(r * (segments + 1) + s); };
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      const uint32_t a = at(r, s), b = at(r + 1, s), c = at(r + 1, s + 1), d = at(r, s + 1);
      // Each quad's outward direction is its centre's; the pole rows give
      // one degenerate triangle per quad, which draws nothing.
      const Vec3 out = m.vertices[a].normal + m.vertices[b].normal + m.vertices[c].normal + m.vertices[d].normal;
      // In the top row a and d meet at the pole, so this triangle is left out; in the bottom row b
      // and c meet, so the next one is. The defaults leave 24 * (2 * 12 - 2) = 528 triangles.
      if (r != 0) triangle(m, a, b, d, out);
      if (r != rings - 1) triangle(m, b, c, d, out);
    }
  return m;
}

MeshData MeshData::cone(int segments) {
  MeshData m;
  m.name = "Cone";
  // The side's normal leans up by the slope: for radius 0.5 over height 1 it
  // is (cos a, 0.5, sin a) normalised.
  for (int s = 0; s < segments; ++s) {
    const float a0 = kTau * s / segments, a1 = kTau * (s + 1) / segments, am = 0.5f * (a0 + a1);
    const Vec3 n0 = normalized({std::cos(a0), 0.5f, std::sin(a0)});
    const Vec3 n1 = normalized({std::cos(a1), 0.5f, std::sin(a1)});
    const Vec3 nm = normalized({std::cos(am), 0.5f, std::sin(am)});
    const uint32_t p = vertex(m, {0.5f * std::cos(a0), -0.5f, 0.5f * std::sin(a0)}, n0);
    const uint32_t q = vertex(m, {0.5f * std::cos(a1), -0.5f, 0.5f * std::sin(a1)}, n1);
    // Each slice has its own apex vertex with the slice's middle normal, as no single normal suits
    // the tip from all sides.
    const uint32_t apex = vertex(m, {0.0f, 0.5f, 0.0f}, nm);
    triangle(m, p, apex, q, nm);
  }
  cap(m, -0.5f, -1.0f, segments);
  return m;
}

MeshData MeshData::plane() {
  MeshData m;
  m.name = "Plane";
  face(m, {-0.5f, 0.0f, -0.5f}, {-0.5f, 0.0f, 0.5f}, {0.5f, 0.0f, 0.5f}, {0.5f, 0.0f, -0.5f}, Vec3::up());
  return m;
}

MeshData MeshData::quad() {
  MeshData m;
  m.name = "Quad";
  face(m, {-0.5f, -0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, Vec3::back());
  return m;
}

std::vector<MeshData> MeshData::builtIns() {
  std::vector<MeshData> all;
  // New shapes belong at the end, or the ids of those after them shift.
  all.push_back(box());
  all.push_back(cylinder());
  all.push_back(sphere());
  all.push_back(cone());
  all.push_back(plane());
  all.push_back(quad());
  return all;
}

float MeshData::boundingRadius() const {
  float r2 = 0.0f;
  // Squares are compared and one root taken at the end: the box gives sqrt(0.75), about 0.866, and
  // a mesh without vertices 0.
  for (const MeshVertex& v : vertices) r2 = std::max(r2, sqrLength(v.position));
  return std::sqrt(r2);
}

}  // namespace engine
