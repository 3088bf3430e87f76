// The console's click command.
#include "engine/platform/ui_commands.h"

#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/platform/console.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "ui_rig.h"

using ::testing::ElementsAre;

namespace {

class ClickCommand : public ::testing::Test {
protected:
  ui_test::Rig rig;
  std::ostringstream out, err;
  engine::Console console{*rig.engine, out, err, ui_test::kDt};
  ui_test::Shop* shop = rig.shop()->getComponent<ui_test::Shop>();
  engine::SceneObject* canvas = rig.canvas();

  void SetUp() override {
    engine::addUiCommands(console, *rig.ui, *rig.input);
    engine::SceneObject* menu = rig.element("Menu", canvas, {.size = {720, 1280}});
    rig.button("Play", menu, {0, 0}, {"UiTestShop.StartGame"});
    rig.button("Buy", menu, {0, 200}, {"UiTestShop.btnBuy(3)"});
    rig.button("Locked", menu, {0, -200}, {"UiTestShop.btnBuy(9)"})->getComponent<engine::Button>()->interactable =
        false;
  }

  engine::Console::Result run(const std::string& script) {
    std::istringstream in(script);
    return console.run(in);
  }
};

TEST_F(ClickCommand, ClicksTheButtonsOfAScript) {
  ASSERT_EQ(run("frames 1\nclick Canvas/Menu/Buy\nclick Canvas/Menu/Play  # start\nframes 1\n"),
            engine::Console::Result::Ok)
      << err.str();
  EXPECT_THAT(shop->calls, ElementsAre("btnBuy 3", "StartGame"));
}

// The interface is laid out once a frame; a button moved since is tapped
// where it now is, not where the frame's layout left it.
TEST_F(ClickCommand, TapsAButtonWhereItIsAfterItMovedInTheFrame) {
  ASSERT_EQ(run("frames 1\n"), engine::Console::Result::Ok) << err.str();
  auto place = [&](const char* name, engine::Vec2 at) {
    rig.engine->scene()
        ->findPath(std::string("Canvas/Menu/") + name)
        ->getComponent<engine::RectTransform>()
        ->setAnchoredPosition(at);
  };
  place("Buy", {0, 400});
  place("Play", {0, 200});  // where Buy was laid out
  ASSERT_EQ(run("click Canvas/Menu/Buy\nframes 1\n"), engine::Console::Result::Ok) << err.str();
  EXPECT_THAT(shop->calls, ElementsAre("btnBuy 3"));
}

TEST_F(ClickCommand, RefusesWithAClearLine) {
  struct Case {
    const char* line;
    const char* says;
  };
  const Case cases[] = {
      {"click", "click needs the path of a button's object, as in click Canvas/Menu/Play"},
      {"click Canvas/Menu/Nope", "click: no object at \"Canvas/Menu/Nope\""},
      {"click Canvas/Menu", "click: Canvas/Menu has no Button"},
      {"click Canvas/Menu/Locked", "click: Canvas/Menu/Locked is not interactable"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    err.str("");
    EXPECT_EQ(run(std::string(c.line) + "\n"), engine::Console::Result::Failed);
    EXPECT_EQ(err.str(), "runner: line 1: " + std::string(c.says) + "\n");
  }
  rig.scene->findPath("Canvas/Menu")->setActive(false);
  err.str("");
  EXPECT_EQ(run("click Canvas/Menu/Play\n"), engine::Console::Result::Failed);
  EXPECT_EQ(err.str(), "runner: line 1: click: Canvas/Menu/Play is inactive\n");
  EXPECT_TRUE(shop->calls.empty());
}

}  // namespace
