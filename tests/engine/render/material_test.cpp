// Materials from content: the documented schema reads as written, and every
// fault names the file, the place inside it and what was expected.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/content/content_error.h"
#include "engine/render/material_library.h"
#include "render_fixture.h"

namespace render_test {
namespace {

using namespace engine;

// Surfaces and skies share one library, so the count of four includes the sky. Bar sets every
// pattern field while Grass names only the pattern, and the pair shows both explicit values and
// defaults: the scale is 3 where written and 4 where left out.
TEST(MaterialLibrary, ReadsSurfacesPatternsAndSkies) {
  MaterialLibrary lib;
  lib.loadText(R"({"materials": {
      "Coin": {"color": [1, 0.8, 0.1], "emissive": [0.3, 0.2, 0]},
      "Bar": {"color": [1, 0.85, 0], "pattern": "stripes", "patternColor": [0.1, 0.1, 0.1], "patternScale": 3},
      "Grass": {"pattern": "checker"},
      "SkyA": {"sky": {"top": [0, 0, 1], "horizon": [1, 1, 1], "bottom": [0.5, 0.5, 0.5]}}}})",
               "a.json");
  ASSERT_EQ(lib.size(), 4);
  const Material* coin = lib.find("Coin");
  ASSERT_TRUE(coin);
  EXPECT_EQ(coin->color, (Vec3{1, 0.8f, 0.1f}));
  EXPECT_EQ(coin->emissive, (Vec3{0.3f, 0.2f, 0}));
  EXPECT_EQ(coin->pattern, MaterialPattern::None);
  EXPECT_FALSE(coin->isSky);
  const Material* bar = lib.find("Bar");
  EXPECT_EQ(bar->pattern, MaterialPattern::Stripes);
  EXPECT_EQ(bar->patternColor, (Vec3{0.1f, 0.1f, 0.1f}));
  EXPECT_EQ(bar->patternScale, 3.0f);
  const Material* grass = lib.find("Grass");
  EXPECT_EQ(grass->pattern, MaterialPattern::Checker);
  EXPECT_EQ(grass->color, Vec3::one()) << "defaults for what is left out";
  EXPECT_EQ(grass->patternScale, 4.0f);
  const Material* sky = lib.find("SkyA");
  EXPECT_TRUE(sky->isSky);
  EXPECT_EQ(sky->sky.top, (Vec3{0, 0, 1}));
  EXPECT_EQ(sky->sky.horizon, (Vec3{1, 1, 1}));
  EXPECT_EQ(sky->sky.bottom, (Vec3{0.5f, 0.5f, 0.5f}));
  // An unknown name gives -1 instead of an error, so callers must test the index before using it.
  EXPECT_EQ(lib.indexOf("Nothing"), -1);
}

// One faulty text and where its error must point. The place is a JSON Pointer: keys and array
// positions joined by slashes, empty for the document as a whole, with a slash inside a key
// written as ~1, so the material "a/b" sits at /materials/a~1b. The place must match whole, the
// expectation only in part.
struct BadCase {
  const char* what;
  const char* text;
  const char* place;
  const char* expected;  // a part of what the error says was expected
};

class MaterialErrors : public ::testing::TestWithParam<BadCase> {};

// FAIL() returns from the test at once, so the size check at the end is reached only when the load
// threw. It then shows that the error left the library empty, however deep in the text the fault
// was.
TEST_P(MaterialErrors, NameFilePlaceAndExpectation) {
  const BadCase& c = GetParam();
  MaterialLibrary lib;
  try {
    lib.loadText(c.text, "materials/bad.json");
    FAIL() << c.what << ": no error";
  } catch (const ContentError& e) {
    EXPECT_EQ(e.file(), "materials/bad.json");
    EXPECT_EQ(e.place(), c.place) << c.what;
    EXPECT_NE(e.expected().find(c.expected), std::string::npos) << c.what << ": " << e.what();
  }
  EXPECT_EQ(lib.size(), 0) << "a faulty file adds nothing";
}

// The place is as deep as the fault allows: [1, 0] is wrong as a whole and stops at color, while
// in [1, 2, 0] only the 2 is wrong and the place ends in its position, 1. The sky with "middle"
// also lacks two required colours, yet the stray key must be the one reported, so keys that don't
// belong have to be checked before missing ones.
INSTANTIATE_TEST_SUITE_P(
    Table, MaterialErrors,
    ::testing::Values(
        BadCase{"not JSON", "{\"materials\": {", "", "valid JSON"},
        BadCase{"no materials", "{}", "/materials", "object of materials"},
        BadCase{"stray top-level key", R"({"materials": {}, "extra": 1})", "/extra", "only the key"},
        BadCase{"material not an object", R"({"materials": {"A": 3}})", "/materials/A", "object"},
        BadCase{"colour of two numbers", R"({"materials": {"A": {"color": [1, 0]}}})", "/materials/A/color",
                "three numbers"},
        BadCase{"colour out of range", R"({"materials": {"A": {"color": [1, 2, 0]}}})", "/materials/A/color/1",
                "from 0 to 1"},
        BadCase{"colour of text", R"({"materials": {"A": {"emissive": [1, "x", 0]}}})", "/materials/A/emissive/1",
                "number"},
        BadCase{"unknown pattern", R"({"materials": {"A": {"pattern": "dots"}}})", "/materials/A/pattern", "stripes"},
        BadCase{"pattern scale zero", R"({"materials": {"A": {"patternScale": 0}}})", "/materials/A/patternScale",
                "greater than 0"},
        BadCase{"misspelt key", R"({"materials": {"A": {"colour": [1, 1, 1]}}})", "/materials/A/colour",
                "one of color"},
        BadCase{"sky without bottom", R"({"materials": {"S": {"sky": {"top": [0, 0, 1], "horizon": [1, 1, 1]}}}})",
                "/materials/S/sky", "\"bottom\""},
        BadCase{"sky with a surface key", R"({"materials": {"S": {"sky": {}, "color": [1, 1, 1]}}})",
                "/materials/S/color", "beside \"sky\""},
        BadCase{"sky with a stray colour", R"({"materials": {"S": {"sky": {"top": [0, 0, 1], "middle": [0, 0, 0]}}}})",
                "/materials/S/sky/middle", "top, horizon or bottom"},
        BadCase{"name with a slash", R"({"materials": {"a/b": {"color": 1}}})", "/materials/a~1b/color", "colour"}),
    [](const ::testing::TestParamInfo<BadCase>& info) {
      // GoogleTest takes only letters, digits and underscores in these names and needs each to be
      // unique. "not JSON" becomes not_JSON, so two descriptions that differ only in punctuation
      // would clash.
      std::string name;
      // The cast matters because isalnum is undefined for a negative char.
      for (const char* p = info.param.what; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      return name;
    });

TEST(MaterialLibrary, ANameUsedInAnotherFileIsAFault) {
  MaterialLibrary lib;
  lib.loadText(R"({"materials": {"Coin": {}}})", "a.json");
  try {
    // Gem is valid and new, so a size of 1 afterwards, not 2, shows that a load is all or nothing.
    lib.loadText(R"({"materials": {"Gem": {}, "Coin": {}}})", "b.json");
    FAIL() << "no error";
  } catch (const ContentError& e) {
    EXPECT_EQ(e.file(), "b.json");
    EXPECT_EQ(e.place(), "/materials/Coin");
  }
  EXPECT_EQ(lib.size(), 1) << "nothing of the faulty file is kept";
}

// Follows a fault through the whole engine: the renderer is added as a service without reading
// anything that fails, then start() loads the materials folder under contentDir and lets the
// ContentError through to the caller.
TEST(MaterialLibrary, AFaultyFileStopsTheEngineAtStart) {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("render-bad-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  std::filesystem::create_directories(dir / "materials");
  // The stream is a temporary, closed and flushed at the end of this statement, so the file is
  // complete before the engine reads it.
  std::ofstream(dir / "materials" / "broken.json") << R"({"materials": {"A": {"color": [9, 9, 9]}}})";
  EngineOptions options;
  options.contentDir = dir;
  options.memoryStore = true;
  Engine e(options);
  e.addService(std::make_unique<Renderer>());
  try {
    e.start();
    FAIL() << "no error";
  } catch (const ContentError& err) {
    EXPECT_NE(err.file().find("broken.json"), std::string::npos);
    // All three numbers are out of range; the first one is reported.
    EXPECT_EQ(err.place(), "/materials/A/color/0");
  }
  std::filesystem::remove_all(dir);
}

// Calls the check made on a loaded scene directly. It is stricter than batching, which skips an
// unknown mesh and paints an unknown material magenta; here either one is an error.
TEST_F(RenderTest, ALoadedSceneMustNameKnownMeshesAndMaterials) {
  MeshRenderer* r = shape("Crate", "Box", "Red", {});
  EXPECT_NO_THROW(renderer_->sceneLoaded(*scene_));
  r->setMaterial("Purple");
  try {
    renderer_->sceneLoaded(*scene_);
    FAIL() << "no error";
  } catch (const ContentError& e) {
    // In a scene the place reads object:component.field instead of a JSON path.
    EXPECT_EQ(e.place(), "Crate:MeshRenderer.material");
  }
  r->setMaterial("SkyA");
  EXPECT_THROW(renderer_->sceneLoaded(*scene_), ContentError) << "a sky is no surface";
  // The good material goes back first, so the last throw can only come from the mesh name.
  r->setMaterial("Red");
  r->setMesh("Teapot");
  EXPECT_THROW(renderer_->sceneLoaded(*scene_), ContentError);
}

}  // namespace
}  // namespace render_test
