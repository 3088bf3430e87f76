// The warm-up's draws: every mesh with every program a material can pick,
// both windings, into every size of target the render scale can pick.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "engine/render/material_library.h"
#include "engine/render/render_warmup.h"

namespace render_test {
namespace {

using engine::MaterialLibrary;
using engine::MaterialPattern;
using engine::MeshData;
using engine::RenderScale;
using engine::RenderWarmup;

MaterialLibrary library(const char* text) {
  MaterialLibrary lib;
  lib.loadText(text, "a.json");
  return lib;
}

TEST(RenderWarmup, DrawsEveryMeshWithEachProgramAndWindingTheMaterialsReach) {
  const std::vector<MeshData> meshes = MeshData::builtIns();
  struct Case {
    const char* materials;
    std::set<bool> programs;  // patterned or not
  };
  const Case cases[] = {
      {R"({"materials": {"SkyA": {"sky": {"top": [0, 0, 1], "horizon": [1, 1, 1], "bottom": [0, 0, 0]}}, "Coin": {}, "Bar": {"pattern": "stripes"}}})",
       {false, true}},
      {R"({"materials": {"SkyA": {"sky": {"top": [0, 0, 1], "horizon": [1, 1, 1], "bottom": [0, 0, 0]}}, "Grass": {"pattern": "checker"}}})",
       {false, true}},
      // No plain material at all: a name the library lacks still draws plain.
      {R"({"materials": {"Bar": {"pattern": "stripes"}}})", {false, true}},
      {R"({"materials": {"Coin": {}}})", {false}},
  };
  for (const Case& c : cases) {
    const MaterialLibrary lib = library(c.materials);
    const RenderWarmup warmup(meshes, lib, 720, 1280);
    std::set<std::tuple<int, bool, bool>> drawn;
    for (const engine::DrawBatch& b : warmup.batches()) {
      ASSERT_LT(b.material, lib.size());
      const bool patterned = b.material >= 0 && lib.at(b.material).pattern != MaterialPattern::None;
      EXPECT_FALSE(b.material >= 0 && lib.at(b.material).isSky) << c.materials;
      ASSERT_EQ(b.count, 1u);
      ASSERT_LT(b.first, warmup.instances().size());
      drawn.insert({b.mesh, patterned, b.mirrored});
    }
    std::set<std::tuple<int, bool, bool>> wanted;
    for (int mesh = 0; mesh < static_cast<int>(meshes.size()); ++mesh)
      for (bool patterned : c.programs)
        for (bool mirrored : {false, true}) wanted.insert({mesh, patterned, mirrored});
    EXPECT_EQ(drawn, wanted) << c.materials;
  }
}

std::vector<std::pair<int, int>> sizes(const RenderWarmup& warmup) {
  std::vector<std::pair<int, int>> out;
  for (const RenderScale::Size& s : warmup.targets()) out.emplace_back(s.width, s.height);
  return out;
}

TEST(RenderWarmup, DrawsIntoTheWindowAndEachScaledTargetOnce) {
  const std::vector<MeshData> meshes = MeshData::builtIns();
  const MaterialLibrary lib = library(R"({"materials": {"Coin": {}}})");
  struct Case {
    int width, height;
    std::vector<std::pair<int, int>> targets;
  };
  const Case cases[] = {
      {720, 1280, {{720, 1280}, {612, 1088}, {504, 896}, {360, 640}}},
      // Steps that round to the same size (or to the window's) draw once.
      {2, 2, {{2, 2}, {1, 1}}},
      {1, 1, {{1, 1}}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(sizes(RenderWarmup(meshes, lib, c.width, c.height)), c.targets) << c.width << "x" << c.height;
}

TEST(RenderScaleSize, RoundsAndKeepsAPixel) {
  struct Case {
    float factor;
    int width, height, wantWidth, wantHeight;
  };
  const Case cases[] = {
      {1.0f, 720, 1280, 720, 1280}, {0.85f, 721, 1281, 613, 1089}, {0.5f, 1, 3, 1, 2}, {0.5f, 0, 0, 1, 1}};
  for (const Case& c : cases) {
    const RenderScale::Size s = RenderScale::sizeAt(c.factor, c.width, c.height);
    EXPECT_EQ(s.width, c.wantWidth) << c.factor << " " << c.width;
    EXPECT_EQ(s.height, c.wantHeight) << c.factor << " " << c.height;
  }
}

}  // namespace
}  // namespace render_test
