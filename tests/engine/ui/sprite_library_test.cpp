// Sprite content: what a good file gives, and the fault each bad one reports.
#include "engine/ui/sprite_library.h"

#include <gtest/gtest.h>

#include "engine/content/content_error.h"
#include "ui_rig.h"

namespace {

constexpr const char* kCoin = R"({"sprites": {"Coin": {"aspect": 1.5, "layers": [
  {"shape": "circle", "center": [0.5, 0.5], "radius": 0.48, "color": "#E8A317"},
  {"shape": "ring", "center": [0.5, 0.5], "radius": 0.38, "width": 0.06, "color": "#FFD95A80"},
  {"shape": "star", "center": [0.5, 0.5], "radius": 0.3, "tips": 6, "inner": 0.4, "color": "#ffffff"},
  {"shape": "polygon", "points": [[0.2, 0.2], [0.8, 0.2], [0.8, 0.8], [0.2, 0.8]], "width": 0.02, "color": "#000000"},
  {"shape": "text", "text": "Chạy", "center": [0.5, 0.5], "bold": true, "color": "#A86A00"}
]}}})";

TEST(SpriteLibrary, ReadsLayersInOrder) {
  engine::SpriteLibrary library;
  library.loadText(kCoin, "sprites/coin.json");
  const engine::Sprite* coin = library.find("Coin");
  ASSERT_NE(coin, nullptr);
  EXPECT_FLOAT_EQ(coin->aspect, 1.5f);
  ASSERT_EQ(coin->layers.size(), 5u);
  EXPECT_EQ(coin->layers[0].kind, engine::SpriteShapeKind::Circle);
  EXPECT_EQ(coin->layers[0].color, engine::Color::hex(0xE8A317ff));
  EXPECT_EQ(coin->layers[1].color, engine::Color::hex(0xFFD95A80));
  EXPECT_EQ(coin->layers[2].count, 6);
  EXPECT_FLOAT_EQ(coin->layers[2].inner, 0.4f);
  EXPECT_EQ(coin->layers[3].points.size(), 4u);
  EXPECT_FLOAT_EQ(coin->layers[3].width, 0.02f);
  EXPECT_EQ(coin->layers[4].text, "Chạy");
  EXPECT_FLOAT_EQ(coin->layers[4].size, 0.5f);  // the default
  EXPECT_TRUE(coin->layers[4].bold);
  EXPECT_EQ(library.find("Gem"), nullptr);
}

std::string oneLayer(const std::string& layer) { return R"({"sprites": {"Icon": {"layers": [)" + layer + "]}}}"; }

struct FaultCase {
  const char* what;
  std::string text;
  const char* place;
  const char* expected;
};

TEST(SpriteLibrary, ReportsEachFaultWithItsPlace) {
  const FaultCase cases[] = {
      {"not JSON", "{\"sprites\": ", "", "expected JSON"},
      {"no sprites", "{}", "", "expected a \"sprites\""},
      {"a stray key at the top", R"({"sprites": {}, "icons": 1})", "/icons", "a sprite file has only \"sprites\""},
      {"a sprite that is not an object", R"({"sprites": {"Icon": 3}})", "/sprites/Icon",
       "expected a sprite object with \"layers\", found 3"},
      {"no layers", R"({"sprites": {"Icon": {"layers": []}}})", "/sprites/Icon/layers",
       "expected a non-empty array of layers"},
      {"a bad aspect",
       R"({"sprites": {"Icon": {"aspect": 0, "layers": [{"shape": "circle", "center": [0.5, 0.5], "radius": 0.5, "color": "#fff000"}]}}})",
       "/sprites/Icon/aspect", "expected a number greater than 0"},
      {"an unknown shape", oneLayer(R"({"shape": "heart", "color": "#ffffff"})"), "/sprites/Icon/layers/0/shape",
       "expected one of rect, circle, ring, star, triangle, polygon, line, text, found \"heart\""},
      {"a misspelt key", oneLayer(R"({"shape": "circle", "centre": [0.5, 0.5], "radius": 0.5, "color": "#ffffff"})"),
       "/sprites/Icon/layers/0/centre", "a circle has no \"centre\""},
      {"no colour", oneLayer(R"({"shape": "circle", "center": [0.5, 0.5], "radius": 0.5})"), "/sprites/Icon/layers/0",
       "expected a \"color\""},
      {"a bad colour", oneLayer(R"({"shape": "circle", "center": [0.5, 0.5], "radius": 0.5, "color": "gold"})"),
       "/sprites/Icon/layers/0/color", "expected a colour like \"#RRGGBB\" or \"#RRGGBBAA\", found \"gold\""},
      {"a point with one number",
       oneLayer(R"({"shape": "circle", "center": [0.5], "radius": 0.5, "color": "#ffffff"})"),
       "/sprites/Icon/layers/0/center", "expected a point [x, y], found [0.5]"},
      {"a point with text in it",
       oneLayer(R"({"shape": "line", "from": [0, "a"], "to": [1, 1], "width": 0.1, "color": "#ffffff"})"),
       "/sprites/Icon/layers/0/from/1", "expected a number, found \"a\""},
      {"a ring without width",
       oneLayer(R"({"shape": "ring", "center": [0.5, 0.5], "radius": 0.5, "color": "#ffffff"})"),
       "/sprites/Icon/layers/0", "expected a \"width\""},
      {"a negative radius", oneLayer(R"({"shape": "circle", "center": [0.5, 0.5], "radius": -1, "color": "#ffffff"})"),
       "/sprites/Icon/layers/0/radius", "expected a number greater than 0, found -1"},
      {"a star of two tips",
       oneLayer(R"({"shape": "star", "center": [0.5, 0.5], "radius": 0.5, "tips": 2, "color": "#ffffff"})"),
       "/sprites/Icon/layers/0/tips", "expected a whole number from 3 to 64, found 2"},
      {"a rect turned inside out",
       oneLayer(R"({"shape": "rect", "min": [0.8, 0.2], "max": [0.2, 0.8], "color": "#ffffff"})"),
       "/sprites/Icon/layers/0/max", "expected a corner to the right of and below \"min\""},
      {"a triangle of four points",
       oneLayer(R"({"shape": "triangle", "points": [[0, 0], [1, 0], [1, 1], [0, 1]], "color": "#ffffff"})"),
       "/sprites/Icon/layers/0/points", "expected exactly three points"},
      {"a concave polygon",
       oneLayer(R"({"shape": "polygon", "points": [[0, 0], [1, 0], [0.5, 0.2], [1, 1], [0, 1]], "color": "#ffffff"})"),
       "/sprites/Icon/layers/0/points", "expected the corners of a convex polygon, in order"},
      {"a flat polygon",
       oneLayer(R"({"shape": "polygon", "points": [[0, 0], [0.5, 0.5], [1, 1]], "color": "#ffffff"})"),
       "/sprites/Icon/layers/0/points", "expected corners that enclose an area"},
      {"empty text", oneLayer(R"({"shape": "text", "text": "", "center": [0.5, 0.5], "color": "#ffffff"})"),
       "/sprites/Icon/layers/0/text", "expected a non-empty string, found \"\""},
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.what);
    engine::SpriteLibrary library;
    try {
      library.loadText(c.text, "sprites/icons.json");
      ADD_FAILURE() << "no fault reported";
    } catch (const engine::ContentError& e) {
      EXPECT_EQ(e.file(), "sprites/icons.json");
      EXPECT_EQ(e.place(), c.place);
      EXPECT_EQ(e.expected().substr(0, std::string(c.expected).size()), c.expected) << e.expected();
    }
    EXPECT_EQ(library.size(), 0u);
  }
}

TEST(SpriteLibrary, ANameIsUsedOnceAcrossTheFilesOfTheContentFolder) {
  const std::string icon =
      R"({"sprites": {"Coin": {"layers": [{"shape": "circle", "center": [0.5, 0.5], "radius": 0.5, "color": "#ffcc00"}]}}})";
  try {
    ui_test::Rig rig({{"sprites/a.json", icon}, {"sprites/b.json", icon}});
    ADD_FAILURE() << "the second Coin was taken";
  } catch (const engine::ContentError& e) {
    EXPECT_EQ(e.file(), "sprites/b.json");
    EXPECT_EQ(e.place(), "/sprites/Coin");
    EXPECT_EQ(e.expected(), "a sprite name used only once (\"Coin\" is taken)");
  }
}

TEST(SpriteLibrary, TheGamesOwnIconsAreValid) {
  engine::SpriteLibrary library;
  library.loadContent(RUNNER_CONTENT_DIR);
  for (const char* name : {"Coin", "Gem", "Magnet", "Pause", "Star", "Lock"})
    EXPECT_NE(library.find(name), nullptr) << name;
}

}  // namespace
