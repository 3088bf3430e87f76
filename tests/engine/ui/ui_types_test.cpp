// The user-interface fields under their registered names: a scene file sets
// them, the console's paths read and write them.
#include "engine/ui/ui_types.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/core/value_path.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "ui_rig.h"

using ::testing::ElementsAre;

namespace {

constexpr const char* kMenu = R"json({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [720, 1280], "matchWidthOrHeight": 0}],
   "children": [
    {"name": "Play", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
       "anchoredPosition": [10, 20], "sizeDelta": [200, 80]},
      {"type": "Image", "sprite": "Coin", "fillAmount": 0.5, "fillMethod": "Radial360",
       "color": {"r": 1, "g": 0.5, "b": 0, "a": 1}},
      {"type": "Button", "onClick": ["UiTestShop.btnBuy(5)", "UiTestShop.StartGame"]}]},
    {"name": "Title", "components": [
      {"type": "RectTransform"},
      {"type": "Label", "text": "Chạy tiếp", "fontSize": 48, "alignment": "UpperLeft", "bold": true}]},
    {"name": "Bar", "components": [{"type": "ScrollBar", "size": 0.25, "direction": "BottomToTop"}]}
  ]},
  {"name": "Shop", "components": [{"type": "UiTestShop"}]}
]})json";

class UiTypes : public ::testing::Test {
protected:
  ui_test::Rig rig{{{"scenes/Menu.json", kMenu}}};

  void SetUp() override {
    rig.engine->loadScene("Menu");
    ASSERT_FALSE(rig.engine->fatalError()) << *rig.engine->fatalError();
    rig.frames(1);
  }
  std::string get(const std::string& path) {
    std::string why;
    auto ref = engine::ValuePath::resolveValue(path, rig.engine->scene(), why);
    EXPECT_TRUE(ref) << why;
    return ref ? ref->toText() : "";
  }
  void set(const std::string& path, const std::string& value) {
    std::string why;
    auto ref = engine::ValuePath::resolveValue(path, rig.engine->scene(), why);
    ASSERT_TRUE(ref) << why;
    ASSERT_TRUE(ref->fromText(value, why)) << why;
  }
};

TEST_F(UiTypes, ASceneFileBuildsAWorkingButton) {
  engine::SceneObject* play = rig.engine->scene()->findPath("Canvas/Play");
  ASSERT_NE(play, nullptr);
  const engine::UiRect r = play->getComponent<engine::RectTransform>()->rect();
  EXPECT_EQ(r, (engine::UiRect{10, 20, 210, 100}));
  EXPECT_EQ(play->getComponent<engine::Image>()->fillMethod, engine::FillMethod::Radial360);
  rig.tap({110, 60});
  EXPECT_THAT(ui_test::Shop::instance->calls, ElementsAre("btnBuy 5", "StartGame"));
}

TEST_F(UiTypes, TheConsolesPathsReachTheFields) {
  EXPECT_EQ(get("Canvas/Title:Label.text"), "Chạy tiếp");
  EXPECT_EQ(get("Canvas/Title:Label.alignment"), "UpperLeft");
  EXPECT_EQ(get("Canvas/Play:Image.sprite"), "Coin");
  EXPECT_EQ(get("Canvas/Play:Image.fillAmount"), "0.5");
  EXPECT_EQ(get("Canvas/Play:Image.color.g"), "0.5");
  EXPECT_EQ(get("Canvas/Bar:ScrollBar.size"), "0.25");
  EXPECT_EQ(get("Canvas/Play:RectTransform.sizeDelta"), "(200, 80)");
  EXPECT_EQ(get("Canvas:Canvas.referenceResolution"), "(720, 1280)");

  set("Canvas/Title:Label.text", "Mua");
  set("Canvas/Bar:ScrollBar.size", "0.75");
  set("Canvas/Play:Button.interactable", "False");
  EXPECT_EQ(get("Canvas/Title:Label.text"), "Mua");
  EXPECT_EQ(get("Canvas/Bar:ScrollBar.size"), "0.75");
  rig.frames(1);
  rig.tap({110, 60});
  EXPECT_TRUE(ui_test::Shop::instance->calls.empty());
}

}  // namespace
