// The keyboard and gamepad standing in for the phone.
#include "engine/input/desktop_controls.h"

#include <cmath>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/input/input_system.h"
#include "engine/platform/console.h"
#include "engine/platform/input_commands.h"
#include "input_rig.h"

using engine::ControlKey;
using engine::DesktopControls;
using engine::PadButton;
using engine::TiltSettings;
using engine::Vec2;
using engine::Vec3;

namespace {

TEST(DesktopTilt, DeadZoneAndSensitivity) {
  struct Case {
    Vec2 axes;
    float deadZone, sensitivity;
    Vec3 expected;
  };
  const float r = std::sqrt(1.0f - 0.35f * 0.35f);
  const Case cases[] = {
      {{0, 0}, 0.2f, 0.7f, {0, 0, -1}},                    // at rest the phone lies flat
      {{0.1f, -0.15f}, 0.2f, 0.7f, {0, 0, -1}},            // a drifting stick inside the dead zone
      {{0.2f, 0}, 0.2f, 0.7f, {0, 0, -1}},                 // on its edge
      {{0.6f, 0}, 0.2f, 0.7f, {0.35f, 0, -r}},             // halfway past the edge: half the sensitivity
      {{-0.6f, 0}, 0.2f, 0.7f, {-0.35f, 0, -r}},           // to the left, the same amount
      {{0, 0.6f}, 0.2f, 0.7f, {0, 0.35f, -r}},             // forward
      {{1, 0}, 0.2f, 0.7f, {0.7f, 0, -std::sqrt(0.51f)}},  // full deflection reads the sensitivity
      {{3, 0}, 0.2f, 0.7f, {0.7f, 0, -std::sqrt(0.51f)}},  // beyond full: clamped
      {{0.5f, 0}, 0, 1, {0.5f, 0, -std::sqrt(0.75f)}},     // no dead zone: the axis itself
      {{1, 0}, 0, 2, {1, 0, 0}},                           // past the vertical: on its edge
      {{1, 1}, 0, 1, {std::sqrt(0.5f), std::sqrt(0.5f), 0}},
      {{1, 0}, 1, 1, {0, 0, -1}},  // all dead zone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("axes (" + std::to_string(c.axes.x) + ", " + std::to_string(c.axes.y) + ") dead zone " +
                 std::to_string(c.deadZone) + " sensitivity " + std::to_string(c.sensitivity));
    const Vec3 v = engine::tiltFromAxes(c.axes, TiltSettings{c.deadZone, c.sensitivity});
    EXPECT_NEAR(v.x, c.expected.x, 1e-6f);
    EXPECT_NEAR(v.y, c.expected.y, 1e-6f);
    EXPECT_NEAR(v.z, c.expected.z, 1e-6f);
    EXPECT_LE(engine::length(v), 1.0f + 1e-6f);
  }
}

TEST(DesktopTilt, KeysTiltWhileHeldAndCancelEachOther) {
  input_test::Rig rig;
  DesktopControls controls(rig.input);
  const float full = controls.settings().sensitivity;

  controls.keyDown(ControlKey::D);
  EXPECT_FLOAT_EQ(rig.frame().acceleration().x, full);  // to the right: the character goes right
  controls.keyDown(ControlKey::A);
  EXPECT_EQ(rig.frame().acceleration(), (Vec3{0, 0, -1}));
  controls.keyUp(ControlKey::D);
  EXPECT_FLOAT_EQ(rig.frame().acceleration().x, -full);
  controls.keyUp(ControlKey::A);
  EXPECT_EQ(rig.frame().acceleration(), (Vec3{0, 0, -1}));
}

TEST(DesktopTilt, AKeyWinsOverTheStickOnItsAxis) {
  input_test::Rig rig;
  DesktopControls controls(rig.input);
  controls.leftStick({-0.6f, 0.6f});
  const Vec3 stick = rig.frame().acceleration();
  EXPECT_FLOAT_EQ(stick.x, -0.35f);
  EXPECT_FLOAT_EQ(stick.y, 0.35f);
  controls.keyDown(ControlKey::D);
  const Vec3 both = rig.frame().acceleration();
  EXPECT_FLOAT_EQ(both.x, 0.7f);
  EXPECT_FLOAT_EQ(both.y, 0.35f);
}

// The console's swipe and the desktop's, frame by frame.
std::vector<uint64_t> consoleSwipe(const std::string& line, int frames) {
  input_test::Rig rig;
  std::ostringstream out, err;
  engine::Console console(rig.engine, out, err, input_test::kDt);
  engine::addInputCommands(console, rig.input);
  EXPECT_EQ(console.execute(line), engine::Console::Result::Ok) << err.str();
  return rig.hashes(frames);
}

TEST(DesktopSwipe, KeysAndPadPlayTheConsolesSwipesFrameByFrame) {
  struct Case {
    ControlKey key;
    PadButton button;
    const char* console;
  };
  const Case cases[] = {
      {ControlKey::Up, PadButton::DPadUp, "swipe up"},
      {ControlKey::Down, PadButton::DPadDown, "swipe down"},
      {ControlKey::Left, PadButton::DPadLeft, "swipe left"},
      {ControlKey::Right, PadButton::DPadRight, "swipe right"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.console);
    const auto expected = consoleSwipe(c.console, 8);
    {
      input_test::Rig rig;
      DesktopControls controls(rig.input);
      controls.keyDown(c.key);
      controls.keyDown(c.key);  // the platform's key repeat: still one swipe
      EXPECT_EQ(rig.hashes(8), expected);
      controls.keyUp(c.key);
      EXPECT_TRUE(rig.input.script().idle());
    }
    {
      input_test::Rig rig;
      DesktopControls controls(rig.input);
      controls.padButtonDown(c.button);
      EXPECT_EQ(rig.hashes(8), expected);
    }
  }
  // The swipes differ from one another, so the comparison above means something.
  EXPECT_NE(consoleSwipe("swipe up", 8), consoleSwipe("swipe down", 8));
}

TEST(DesktopDoubleTap, SpaceAndTheSouthButtonAreTheConsolesDoubleTap) {
  const auto expected = consoleSwipe("doubletap", 3);
  for (bool pad : {false, true}) {
    input_test::Rig rig;
    DesktopControls controls(rig.input);
    if (pad) controls.padButtonDown(PadButton::South);
    else controls.keyDown(ControlKey::Space);
    const engine::InputState& s = rig.frame();
    ASSERT_EQ(s.touchCount(), 1);
    EXPECT_EQ(s.touch(0).tapCount, 2);
    std::vector<uint64_t> hashes{s.hash()};
    for (uint64_t h : rig.hashes(2)) hashes.push_back(h);
    EXPECT_EQ(hashes, expected);
  }
}

}  // namespace
