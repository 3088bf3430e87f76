// Buttons pressed through the pointer and directly: what clicks, what does
// not, and what the log hears of bindings that name nothing.
#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/panel.h"
#include "engine/ui/rect_transform.h"
#include "ui_rig.h"

using engine::Vec2;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Each test gets its own rig with one canvas and a shop component. A binding is text such as
// "UiTestShop.btnBuy(2)", and the shop notes what ran, here "btnBuy 2", in its calls list, so the
// tests can check both the order and the absence of clicks.
class Buttons : public ::testing::Test {
protected:
  // Must stay declared before canvas and shop: members are initialised in declaration order, and
  // both are made from the rig.
  ui_test::Rig rig;
  engine::SceneObject* canvas = rig.canvas();
  ui_test::Shop* shop = rig.shop()->getComponent<ui_test::Shop>();

  void SetUp() override { rig.frames(1); }
  engine::Button* buttonOf(engine::SceneObject* o) { return o->getComponent<engine::Button>(); }
};

TEST_F(Buttons, APressReleasedOverTheButtonCallsItsBindingsThenItsListeners) {
  engine::SceneObject* buy = rig.button("Buy", canvas, {0, 0}, {"UiTestShop.btnBuy(2)", "UiTestShop.StartGame"});
  // Added after the two bindings were given, and expected last in the list.
  buttonOf(buy)->addListener([&] { shop->calls.push_back("listener"); });
  // A frame has to pass after a button is made, so that it has a rect on the screen before its
  // centre is asked for and tapped.
  rig.frames(1);
  rig.tap(ui_test::centerOf(buy));
  EXPECT_THAT(shop->calls, ElementsAre("btnBuy 2", "StartGame", "listener"));
}

TEST_F(Buttons, ThePressedColourShowsWhileTheFingerIsOnTheButton) {
  engine::SceneObject* buy = rig.button("Buy", canvas, {0, 0}, {"UiTestShop.StartGame"});
  rig.frames(1);
  // Only a press, with no release, so the button can be looked at while it is held.
  rig.input->script().press(ui_test::centerOf(buy));
  rig.frames(1);
  EXPECT_TRUE(buttonOf(buy)->isPressed());
  EXPECT_EQ(buttonOf(buy)->tint(), buttonOf(buy)->pressedColor);
  // The finger is still down but has left the button: the pressed state ends, and since nothing
  // was released over it no click follows.
  rig.input->script().move({10, 10});
  rig.frames(1);
  EXPECT_FALSE(buttonOf(buy)->isPressed());
  EXPECT_TRUE(shop->calls.empty());
}

TEST_F(Buttons, APressReleasedOutsideDoesNotClick) {
  engine::SceneObject* buy = rig.button("Buy", canvas, {0, 0}, {"UiTestShop.StartGame"});
  rig.frames(1);
  // The two-point tap presses at the first point and releases at the second; (10, 10) is near the
  // screen's corner, well away from the button.
  rig.tap(ui_test::centerOf(buy), {10, 10});
  EXPECT_TRUE(shop->calls.empty());
  // Pressed outside and released over it does not click either.
  rig.tap({10, 10}, ui_test::centerOf(buy));
  EXPECT_TRUE(shop->calls.empty());
  // The button still works afterwards.
  rig.tap(ui_test::centerOf(buy));
  EXPECT_THAT(shop->calls, ElementsAre("StartGame"));
}

TEST_F(Buttons, AButtonThatCannotBePressedDoesNotClickAndSaysWhy) {
  engine::SceneObject* locked = rig.button("Locked", canvas, {0, 300}, {"UiTestShop.StartGame"});
  buttonOf(locked)->interactable = false;
  // Only the panel is switched off. The button inside stays active itself, so its refusal has to
  // come from its parent's state.
  engine::SceneObject* panel = rig.element("Hidden", canvas, {.size = {300, 300}});
  engine::SceneObject* hidden = rig.button("Play", panel, {0, 0}, {"UiTestShop.StartGame"});
  panel->setActive(false);
  engine::SceneObject* disabled = rig.button("Off", canvas, {0, -300}, {"UiTestShop.StartGame"});
  buttonOf(disabled)->setEnabled(false);
  // Made without a parent, so no canvas stands above it and its path is just its name.
  engine::SceneObject* loose = rig.scene->createObject("Loose");
  loose->addComponent<engine::Button>()->onClick = {"UiTestShop.StartGame"};
  engine::SceneObject* plain = rig.element("Plain", canvas, {});
  rig.frames(1);

  struct Case {
    engine::SceneObject* object;
    const char* why;
  };
  const Case cases[] = {
      {locked, "Canvas/Locked is not interactable"},
      {hidden, "Canvas/Hidden/Play is inactive"},
      {disabled, "Canvas/Off: its Button is disabled"},
      {loose, "Loose is not on an active canvas"},
      {plain, "Canvas/Plain has no Button"},
      {nullptr, "there is no such object"},
  };
  // Each refusal must return false and give exactly this reason, the null object included, which
  // must not be dereferenced.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    std::string why;
    EXPECT_FALSE(rig.ui->click(c.object, &why));
    EXPECT_EQ(why, c.why);
  }
  // The screen is 720 x 1280 with y up, so its centre is (360, 640) and an offset of 300 puts the
  // locked button at y = 640 + 300 = 940.
  rig.tap({360, 940});  // where the locked button is
  rig.tap({360, 640});  // where the hidden one would be
  rig.tap({360, 340});  // the disabled one
  EXPECT_TRUE(shop->calls.empty());
}

TEST_F(Buttons, ClickPressesAButtonDirectly) {
  // No frame is run before the click: a direct click goes to the object and needs no pointer
  // position.
  engine::SceneObject* buy = rig.button("Buy", canvas, {0, 0}, {"UiTestShop.btnBuy(4)"});
  std::string why;
  EXPECT_TRUE(rig.ui->click(buy, &why)) << why;
  EXPECT_THAT(shop->calls, ElementsAre("btnBuy 4"));
}

TEST_F(Buttons, TheTopmostOfTwoOverlappingButtonsTakesThePress) {
  rig.button("Under", canvas, {0, 0}, {"UiTestShop.btnBuy(1)"});
  engine::SceneObject* over = rig.button("Over", canvas, {50, 0}, {"UiTestShop.btnBuy(2)"});
  rig.frames(1);
  // Under is centred at x = 360 and Over at 360 + 50 = 410. The point 400 lies in both, while 280
  // is left of Over's edge and still inside Under.
  rig.tap({400, 640});  // inside both
  rig.tap({280, 640});  // inside the lower one only
  EXPECT_THAT(shop->calls, ElementsAre("btnBuy 2", "btnBuy 1"));
  // Moved after the other in the hierarchy, the lower button comes on top.
  (void)over;
  engine::SceneObject* under = canvas->findChild("Under");
  // Leaving the canvas and joining it again makes Under the last child, and later children are on
  // top, so the same point now reaches the other button.
  under->setParent(nullptr, false);
  under->setParent(canvas, false);
  rig.frames(1);
  shop->calls.clear();
  rig.tap({400, 640});
  EXPECT_THAT(shop->calls, ElementsAre("btnBuy 1"));
}

TEST_F(Buttons, ALaterCanvasIsOnTopAndAPanelOverAButtonKeepsThePress) {
  rig.button("Play", canvas, {0, 0}, {"UiTestShop.StartGame"});
  engine::SceneObject* overlay = rig.canvas("Overlay");
  // Centred and 400 high, the cover spans y 440 to 840 over the full width, so the tap at (360,
  // 640) meets it before the button on the earlier canvas.
  engine::SceneObject* cover = rig.element("Cover", overlay, {.size = {720, 400}});
  cover->addComponent<engine::Panel>();
  rig.frames(1);
  rig.tap({360, 640});
  EXPECT_TRUE(shop->calls.empty());
  cover->getComponent<engine::Panel>()->raycastTarget = false;  // a see-through container
  rig.frames(1);
  rig.tap({360, 640});
  EXPECT_THAT(shop->calls, ElementsAre("StartGame"));
}

TEST_F(Buttons, ADisabledButtonOnTopKeepsThePressFromTheOneBelow) {
  rig.button("Under", canvas, {0, 0}, {"UiTestShop.btnBuy(1)"});
  engine::SceneObject* over = rig.button("Over", canvas, {0, 0}, {"UiTestShop.btnBuy(2)"});
  // A button that cannot be pressed still blocks the pointer: the press stops at it and is not
  // handed to Under, and buttonAt answers null instead of the lower button.
  buttonOf(over)->interactable = false;
  rig.frames(1);
  rig.tap({360, 640});
  EXPECT_TRUE(shop->calls.empty());
  EXPECT_EQ(rig.ui->buttonAt({360, 640}), nullptr);
}

TEST_F(Buttons, ABindingThatNamesNothingIsLoggedOnceAndTheOthersStillRun) {
  // The first binding names no known component and the second has an argument that is not a
  // number. Both come before the good one, to show that a failure does not stop the rest.
  engine::SceneObject* b =
      rig.button("Broken", canvas, {0, 0}, {"Nobody.StartGame", "UiTestShop.btnBuy(many)", "UiTestShop.StartGame"});
  rig.frames(1);
  rig.tap(ui_test::centerOf(b));
  // The second tap runs the good binding again, hence two StartGame entries, but must not log the
  // bad ones again.
  rig.tap(ui_test::centerOf(b));
  EXPECT_THAT(shop->calls, ElementsAre("StartGame", "StartGame"));
  const auto lines = rig.logLines();
  // Counts the lines holding the text. The quotes in the searched text keep it to the whole
  // binding as the log prints it.
  auto mentions = [&](const std::string& text) {
    return std::count_if(lines.begin(), lines.end(),
                         [&](const std::string& l) { return l.find(text) != std::string::npos; });
  };
  EXPECT_EQ(mentions("\"Nobody.StartGame\""), 1);
  EXPECT_EQ(mentions("\"UiTestShop.btnBuy(many)\""), 1);
  EXPECT_THAT(lines, ::testing::Contains(HasSubstr("button Canvas/Broken: the binding \"Nobody.StartGame\"")));
}

TEST_F(Buttons, AButtonDestroyedWhileHeldIsLetGo) {
  engine::SceneObject* b = rig.button("Gone", canvas, {0, 0}, {"UiTestShop.StartGame"});
  rig.frames(1);
  rig.input->script().press(ui_test::centerOf(b));
  rig.frames(1);
  // Destroyed between press and release, so the held press refers to an object that goes away. The
  // later release must find nothing to click.
  rig.scene->destroy(b);
  rig.frames(1);
  rig.input->script().release();
  rig.frames(2);  // the sanitizers see to it that the gone button is not touched
  EXPECT_TRUE(shop->calls.empty());
}

}  // namespace
