// The built-in meshes: unit sized and centred as documented, and every
// triangle wound about its outward normal (the renderer culls by it).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/mesh_data.h"

namespace {

using namespace engine;

struct Extent {
  const char* name;
  Vec3 half;  // the largest |x|, |y|, |z| of its vertices
};

class Meshes : public ::testing::TestWithParam<Extent> {
protected:
  // Returns a copy of the named mesh. FAIL() can't be used in a function that returns a value, so
  // a missing name records a failure and gives an empty mesh, and the tests must cope with one.
  MeshData mesh() const {
    for (MeshData& m : MeshData::builtIns())
      if (m.name == GetParam().name) return m;
    ADD_FAILURE() << "no mesh " << GetParam().name;
    return {};
  }
};

// The bounds start inside out, so the first vertex replaces both. Checking each side separately
// catches a mesh of the right size that is off centre: a box from 0 to 1 would give 1 and 0 where
// 0.5 is wanted twice.
TEST_P(Meshes, AreUnitSizedAndCentred) {
  const MeshData m = mesh();
  Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
  for (const MeshVertex& v : m.vertices) {
    lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
    hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
  }
  const Vec3 half = GetParam().half;
  EXPECT_NEAR(hi.x, half.x, 1e-4f);
  EXPECT_NEAR(-lo.x, half.x, 1e-4f);
  EXPECT_NEAR(hi.y, half.y, 1e-4f);
  EXPECT_NEAR(-lo.y, half.y, 1e-4f);
  EXPECT_NEAR(hi.z, half.z, 1e-4f);
  EXPECT_NEAR(-lo.z, half.z, 1e-4f);
}

// The cross product of two edges points to the side from which the triangle is wound, and only its
// sign against the vertex normals matters, so their sum needs no scaling. Corners (0,0,0),
// (0,0,1), (1,0,0) give (0,1,0), which agrees with a normal pointing up.
TEST_P(Meshes, WindAboutTheOutwardNormal) {
  const MeshData m = mesh();
  ASSERT_FALSE(m.indices.empty());
  ASSERT_EQ(m.indices.size() % 3, 0u);
  int drawn = 0;
  for (size_t i = 0; i < m.indices.size(); i += 3) {
    const MeshVertex &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]],
                     &c = m.vertices[m.indices[i + 2]];
    const Vec3 face = cross(b.position - a.position, c.position - a.position);
    // A triangle with no area has no direction; its dot product would be about 0 and fail the
    // check below.
    if (length(face) < 1e-7f) continue;  // the sphere's poles
    ++drawn;
    EXPECT_GT(dot(face, a.normal + b.normal + c.normal), 0.0f) << GetParam().name << " triangle " << i / 3;
  }
  // Without this, a mesh whose triangles were all skipped would pass.
  EXPECT_GT(drawn, 0);
  for (const MeshVertex& v : m.vertices) EXPECT_NEAR(length(v.normal), 1.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(BuiltIn, Meshes,
                         ::testing::Values(Extent{"Box", {0.5f, 0.5f, 0.5f}}, Extent{"Cylinder", {0.5f, 0.5f, 0.5f}},
                                           Extent{"Sphere", {0.5f, 0.5f, 0.5f}}, Extent{"Cone", {0.5f, 0.5f, 0.5f}},
                                           Extent{"Plane", {0.5f, 0.0f, 0.5f}}, Extent{"Quad", {0.5f, 0.5f, 0.0f}}),
                         [](const ::testing::TestParamInfo<Extent>& info) { return std::string(info.param.name); });

TEST(MeshesFacing, PlaneFacesUpAndQuadFacesTheCamera) {
  for (const MeshVertex& v : MeshData::plane().vertices) EXPECT_EQ(v.normal, Vec3::up());
  // A camera looking along +z sees the quad's front.
  for (const MeshVertex& v : MeshData::quad().vertices) EXPECT_EQ(v.normal, Vec3::back());
}

}  // namespace
