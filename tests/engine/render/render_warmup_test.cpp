// The warm-up's draws: every mesh with every program a material can pick,
// both windings, and a stretch of each kind the render scale can make.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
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

bool powerOfTwo(int side) { return side > 0 && (side & (side - 1)) == 0; }
bool doubles(RenderScale::Size from, RenderScale::Size to) {
  return 2 * from.width == to.width && 2 * from.height == to.height;
}

TEST(RenderWarmup, StandsInForASideWithAShortOneOfTheSameKind) {
  const int cases[][2] = {{1, 1}, {2, 2},   {16, 16}, {64, 16},  {1024, 16},
                          {3, 3}, {24, 24}, {25, 24}, {612, 24}, {1088, 24}};
  for (const auto& c : cases) EXPECT_EQ(RenderWarmup::standInSide(c[0]), c[1]) << c[0];
}

// Whatever the window, each step below 1 that does not round to the window
// is stretched onto it from a source of the same kind (a power of two on
// the same sides) with the same filter (doubling each pixel or not) as
// some stretch of the warm-up, and the warm-up's pixels stay few.
TEST(RenderWarmup, StretchesLikeEveryStepOfTheScale) {
  const std::vector<MeshData> meshes = MeshData::builtIns();
  const MaterialLibrary lib = library(R"({"materials": {"Coin": {}}})");
  const int windows[][2] = {{720, 1280}, {1024, 2048}, {1000, 2048}, {1280, 720}, {640, 360},
                            {2, 2},      {1, 1},       {3, 1},       {512, 512},  {1081, 2400}};
  for (const auto& w : windows) {
    const RenderWarmup warmup(meshes, lib, w[0], w[1]);
    for (const RenderWarmup::Stretch& s : warmup.stretches()) {
      EXPECT_LE(s.size.width * s.size.height, 24 * 24) << w[0] << "x" << w[1];
      EXPECT_LE(s.shownAs.width * s.shownAs.height, 49 * 49) << w[0] << "x" << w[1];
    }
    EXPECT_LE(warmup.windowArea().width, std::min(w[0], 24));
    EXPECT_LE(warmup.windowArea().height, std::min(w[1], 24));
    for (float f : RenderScale::kSteps) {
      const RenderScale::Size step = RenderScale::sizeAt(f, w[0], w[1]);
      if (step.width == w[0] && step.height == w[1]) continue;
      const bool covered = std::any_of(warmup.stretches().begin(), warmup.stretches().end(), [&](const auto& s) {
        return powerOfTwo(s.size.width) == powerOfTwo(step.width) &&
               powerOfTwo(s.size.height) == powerOfTwo(step.height) &&
               doubles(s.size, s.shownAs) == doubles(step, {w[0], w[1]});
      });
      EXPECT_TRUE(covered) << w[0] << "x" << w[1] << " at " << f;
    }
  }
}

TEST(RenderWarmup, StretchesEachKindOnce) {
  const std::vector<MeshData> meshes = MeshData::builtIns();
  const MaterialLibrary lib = library(R"({"materials": {"Coin": {}}})");
  struct Case {
    int width, height;
    std::vector<std::array<int, 4>> stretches;  // from width, height, to width, height
  };
  const Case cases[] = {
      // 0.85 and 0.7 alike, 0.5 doubled.
      {720, 1280, {{24, 24, 49, 49}, {24, 24, 48, 48}}},
      // At 0.5 both sides are powers of two.
      {1024, 2048, {{24, 24, 49, 49}, {16, 16, 32, 32}}},
      // Steps that round to the window's size draw into the window.
      {2, 2, {{1, 1, 2, 2}}},
      {1, 1, {}},
  };
  for (const Case& c : cases) {
    const RenderWarmup warmup(meshes, lib, c.width, c.height);
    std::vector<std::array<int, 4>> got;
    for (const RenderWarmup::Stretch& s : warmup.stretches())
      got.push_back({s.size.width, s.size.height, s.shownAs.width, s.shownAs.height});
    EXPECT_EQ(got, c.stretches) << c.width << "x" << c.height;
  }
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
