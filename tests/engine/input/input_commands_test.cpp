// The console's input commands.
#include "engine/platform/input_commands.h"

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/platform/console.h"
#include "input_rig.h"
#include "swipe_probe.h"

using engine::Console;
using engine::Vec2;
using engine::Vec3;

namespace {

// A console with the input commands added, driving the rig's engine and input. Tests run script
// text through it, then look at the input state, at what a probe in the scene saw, or at the error
// text.
class InputCommands : public ::testing::Test {
protected:
  input_test::Rig rig;
  std::ostringstream out, err;
  // Declared after the rig and the streams because it is built from them, and members are
  // initialised in the order they are declared.
  Console console{rig.engine, out, err, input_test::kDt};
  void SetUp() override { engine::addInputCommands(console, rig.input); }

  // Console and rig live on between calls in one test, so a button pressed in one script is still
  // down in the next.
  Console::Result run(const std::string& script) {
    std::istringstream in(script);
    return console.run(in);
  }
};

TEST_F(InputCommands, AScriptSwipesAndTheGameSeesEachSwipe) {
  auto* probe = rig.engine.scene()->createObject("Probe")->addComponent<input_test::SwipeProbe>();
  ASSERT_EQ(run("swipe up\nframes 6\nswipe down  # duck\nframes 6\nswipe left\nswipe right\nframes 12\n"),
            Console::Result::Ok)
      << err.str();
  using input_test::Seen;
  // Each swipe is seen two frames after it starts. The last two are given with no frames between,
  // so the right swipe waits its turn: left starts at 12 and is seen at 14, right six frames later
  // at 20.
  EXPECT_EQ(probe->seen, (std::vector<input_test::Recognised>{
                             {2, Seen::Jump}, {8, Seen::Duck}, {14, Seen::Left}, {20, Seen::Right}}));
}

TEST_F(InputCommands, PressMoveReleaseDriveThePointer) {
  // Coordinates may be bare or written with brackets and a comma.
  ASSERT_EQ(run("press 10 20\nframes 1\nmove (30, 40)\nframes 1\n"), Console::Result::Ok) << err.str();
  EXPECT_TRUE(rig.input.state().button(0));
  EXPECT_EQ(rig.input.state().pointerPosition(), (Vec2{30, 40}));
  ASSERT_EQ(run("release\nframes 1\n"), Console::Result::Ok) << err.str();
  EXPECT_TRUE(rig.input.state().buttonUp(0));
}

TEST_F(InputCommands, TiltWithOneOrThreeNumbers) {
  ASSERT_EQ(run("tilt 0.6\nframes 1\n"), Console::Result::Ok) << err.str();
  // One number leaves z to be worked out for a length of 1: -sqrt(1 - 0.36) = -0.8.
  EXPECT_EQ(rig.input.state().acceleration(), (Vec3{0.6f, 0, -0.8f}));
  ASSERT_EQ(run("tilt 0.1 0.2 -0.9\nframes 1\n"), Console::Result::Ok) << err.str();
  EXPECT_EQ(rig.input.state().acceleration(), (Vec3{0.1f, 0.2f, -0.9f}));
  ASSERT_EQ(run("tilt 2\nframes 1\n"), Console::Result::Ok) << err.str();
  // Past 1 no such z exists, so it becomes 0, and x is kept as given rather than clamped.
  EXPECT_EQ(rig.input.state().acceleration(), (Vec3{2, 0, 0}));
}

TEST_F(InputCommands, DoubleTapBeginsWithTwoTaps) {
  ASSERT_EQ(run("doubletap\nframes 1\n"), Console::Result::Ok) << err.str();
  ASSERT_EQ(rig.input.state().touchCount(), 1);
  EXPECT_EQ(rig.input.state().touch(0).tapCount, 2);
}

TEST_F(InputCommands, BadArgumentsFailWithAClearLine) {
  struct Case {
    const char* line;
    const char* says;
  };
  const Case cases[] = {
      {"swipe", "swipe takes up, down, left or right, not \"\""},
      {"swipe diagonal", "swipe takes up, down, left or right, not \"diagonal\""},
      {"press 10", "press needs X and Y in pixels, got \"10\""},
      {"move a b", "move needs X and Y in pixels, got \"a b\""},
      {"release now", "release takes nothing, got \"now\""},
      {"tilt", "tilt needs X or X Y Z in g, got \"\""},
      {"tilt 0.1 0.2", "tilt needs X or X Y Z in g, got \"0.1 0.2\""},
      {"doubletap 2", "doubletap takes nothing, got \"2\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // The stream gathers text across cases, and the comparison below is with the whole of it.
    err.str("");
    EXPECT_EQ(run(std::string(c.line) + "\n"), Console::Result::Failed);
    EXPECT_EQ(err.str(), "runner: line 1: " + std::string(c.says) + "\n");
  }
  // None of the refused lines left a gesture queued.
  EXPECT_TRUE(rig.input.script().idle());
}

}  // namespace
