// Gestures played by the script over frames, as the game sees them.
#include "engine/input/scripted_input.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "input_rig.h"
#include "swipe_probe.h"

using engine::RawEvent;
using engine::ScriptedInput;
using engine::SwipeMotion;
using engine::TouchPhase;
using engine::Vec2;
using input_test::Recognised;
using input_test::Seen;

namespace {

// What the game can read of button 0 and the pointer in one frame. The defaulted == lets whole
// runs of frames be compared as vectors.
struct PointerFrame {
  bool held, down, up;
  Vec2 at;
  friend bool operator==(const PointerFrame&, const PointerFrame&) = default;
};

// GoogleTest uses this operator to print the frames when a comparison fails.
std::ostream& operator<<(std::ostream& os, const PointerFrame& f) {
  return os << "{held " << f.held << " down " << f.down << " up " << f.up << " at (" << f.at.x << ", " << f.at.y
            << ")}";
}

PointerFrame pointerOf(const engine::InputState& s) {
  return {s.button(0), s.buttonDown(0), s.buttonUp(0), s.pointerPosition()};
}

// Running the frames advances the rig, so a second call goes on from where the first stopped.
std::vector<PointerFrame> pointerFrames(input_test::Rig& rig, int n) {
  std::vector<PointerFrame> out;
  for (int i = 0; i < n; ++i) out.push_back(pointerOf(rig.frame()));
  return out;
}

// On the default 720 x 1280 screen a swipe up starts at the centre and moves
// 45 pixels a frame, a quarter of the width in four frames.
const std::vector<PointerFrame> kSwipeUp = {
    {true, true, false, {360, 640}},   {true, false, false, {360, 685}}, {true, false, false, {360, 730}},
    {true, false, false, {360, 775}},  {true, false, false, {360, 820}}, {false, false, true, {360, 820}},
    {false, false, false, {360, 820}},
};

TEST(ScriptedSwipe, ThroughThePointerPressesMovesAndReleases) {
  input_test::Rig rig;
  rig.input.script().swipe(SwipeMotion::Up);
  // Frame 0 presses, frames 1 to 4 move by 45 pixels each (180 = 720 / 4), frame 5 releases where
  // the last move ended, and frame 6 shows that nothing follows.
  EXPECT_EQ(pointerFrames(rig, 7), kSwipeUp);
  EXPECT_EQ(rig.input.state().touchCount(), 0);
  EXPECT_TRUE(rig.input.script().idle());
}

TEST(ScriptedSwipe, ThroughTouchesTheSamePointerAndAFingerThatMoves) {
  input_test::Rig rig;
  rig.input.script().swipe(SwipeMotion::Up, ScriptedInput::Path::Touch);
  const TouchPhase phases[] = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Moved,
                               TouchPhase::Moved, TouchPhase::Moved, TouchPhase::Ended};
  for (int f = 0; f < 7; ++f) {
    SCOPED_TRACE("frame " + std::to_string(f));
    const engine::InputState& s = rig.frame();
    EXPECT_EQ(pointerOf(s), kSwipeUp[f]);
    // The finger is gone in frame 6, and phases has only six entries, so the loop must stop before
    // it reads touch(0) or phases[6].
    if (f == 6) {
      EXPECT_EQ(s.touchCount(), 0);
      break;
    }
    ASSERT_EQ(s.touchCount(), 1);
    const engine::Touch& t = s.touch(0);
    EXPECT_EQ(t.fingerId, ScriptedInput::kSwipeFinger);
    EXPECT_EQ(t.phase, phases[f]);
    EXPECT_EQ(t.position, kSwipeUp[f].at);
    // Only frames 1 to 4 move the finger. The lift in frame 5 comes at the position of frame 4, so
    // its delta is zero.
    EXPECT_EQ(t.deltaPosition, (f >= 1 && f <= 4 ? Vec2{0, 45} : Vec2{0, 0}));
    EXPECT_EQ(t.tapCount, 1);
  }
}

// Every swipe, on phone and desktop screens, through either path, is taken
// by the game's recogniser for what it is, two frames after the press, once.
TEST(ScriptedSwipe, TheGameRecognisesEachSwipeTwoFramesAfterThePress) {
  struct Screen {
    int w, h;
  };
  const Screen screens[] = {{720, 1280}, {1080, 1920}, {1280, 720}, {375, 667}};
  const std::pair<SwipeMotion, Seen> motions[] = {
      {SwipeMotion::Up, Seen::Jump},
      {SwipeMotion::Down, Seen::Duck},
      {SwipeMotion::Left, Seen::Left},
      {SwipeMotion::Right, Seen::Right},
  };
  for (const Screen& screen : screens) {
    for (const auto& [motion, expected] : motions) {
      for (ScriptedInput::Path path : {ScriptedInput::Path::Pointer, ScriptedInput::Path::Touch}) {
        SCOPED_TRACE(std::to_string(screen.w) + "x" + std::to_string(screen.h) + " motion " +
                     std::to_string(static_cast<int>(motion)) + " path " + std::to_string(static_cast<int>(path)));
        // The size is set before the rig exists and put back after the rig is gone, since locals
        // are destroyed in reverse order. Each pass thus gets a fresh engine at its own screen
        // size.
        input_test::ScreenSize size(screen.w, screen.h);
        input_test::Rig rig;
        // The probe is in the scene before the first frame runs, so it sees the press from which
        // it measures the swipe.
        auto* probe = rig.engine.scene()->createObject("Probe")->addComponent<input_test::SwipeProbe>();
        rig.input.script().swipe(motion, path);
        // Called only to run ten frames; the hashes are not used. The frames after the release
        // would reveal a swipe that is recognised twice.
        rig.hashes(10);
        // On the 720 wide screen the probe needs more than 720 / 15 = 48 pixels. One step of 45 is
        // too short and two steps make 90, so the swipe is seen in frame 2, counting the press as
        // frame 0.
        EXPECT_EQ(probe->seen, (std::vector<Recognised>{{2, expected}}));
      }
    }
  }
}

TEST(ScriptedSwipe, QueuedGesturesPlayOneAfterAnother) {
  input_test::Rig rig;
  auto* probe = rig.engine.scene()->createObject("Probe")->addComponent<input_test::SwipeProbe>();
  rig.input.script().swipe(SwipeMotion::Left);
  rig.input.script().swipe(SwipeMotion::Right);
  // Two swipes of six frames each fill frames 0 to 11, and one idle frame follows.
  const auto frames = pointerFrames(rig, 13);
  EXPECT_TRUE(frames[5].up);
  EXPECT_TRUE(frames[6].down);  // the second press, the frame after the first release
  // The second swipe starts at the centre again, not where the first one ended.
  EXPECT_EQ(frames[6].at, (Vec2{360, 640}));
  EXPECT_TRUE(frames[11].up);
  // The second press is in frame 6 and is recognised two frames later, in frame 8.
  EXPECT_EQ(probe->seen, (std::vector<Recognised>{{2, Seen::Left}, {8, Seen::Right}}));
}

TEST(ScriptedPointer, PressMoveAndReleaseTakeAFrameEach) {
  input_test::Rig rig;
  // All three calls are made before any frame runs, yet the script spreads them over three frames.
  // release() takes no position, so the pointer stays at the last move.
  rig.input.script().press({100, 100});
  rig.input.script().move({100, 200});
  rig.input.script().release();
  EXPECT_EQ(pointerFrames(rig, 4), (std::vector<PointerFrame>{{true, true, false, {100, 100}},
                                                              {true, false, false, {100, 200}},
                                                              {false, false, true, {100, 200}},
                                                              {false, false, false, {100, 200}}}));
}

TEST(ScriptedDoubleTap, BeginsWithTapCountTwoAndLiftsTheNextFrame) {
  input_test::Rig rig;
  rig.input.script().doubleTap();
  // `s` refers to the rig's live state, so the bare rig.frame() calls below change what it shows.
  const engine::InputState& s = rig.frame();
  ASSERT_EQ(s.touchCount(), 1);
  EXPECT_EQ(s.touch(0).phase, TouchPhase::Began);
  EXPECT_EQ(s.touch(0).tapCount, 2);
  // Without an argument the tap lands at the centre of the 720 x 1280 screen.
  EXPECT_EQ(s.touch(0).position, (Vec2{360, 640}));
  rig.frame();
  ASSERT_EQ(s.touchCount(), 1);
  EXPECT_EQ(s.touch(0).phase, TouchPhase::Ended);
  rig.frame();
  EXPECT_EQ(s.touchCount(), 0);
}

TEST(ScriptedDoubleTap, DuringAPointerSwipeItLeavesThePointerAlone) {
  input_test::Rig rig;
  auto* probe = rig.engine.scene()->createObject("Probe")->addComponent<input_test::SwipeProbe>();
  rig.input.script().swipe(SwipeMotion::Up);
  // Plays the press of the swipe, so the tap below arrives while the pointer is already held.
  rig.frame();
  rig.input.script().doubleTap({50, 50});
  // Frame 0 has been played, so the six frames left must equal kSwipeUp from its second entry on.
  // A tap that took over the pointer would show up here as a jump to (50, 50) or an extra edge.
  const auto rest = pointerFrames(rig, 6);
  EXPECT_EQ(rest, std::vector<PointerFrame>(kSwipeUp.begin() + 1, kSwipeUp.end()));
  EXPECT_EQ(probe->seen, (std::vector<Recognised>{{2, Seen::Jump}}));
}

TEST(ScriptedTilt, HoldsFromTheNextFrameOn) {
  input_test::Rig rig;
  rig.input.script().tilt({0.5f, 0.0f, -0.8f});
  // No frame has run since tilt() was called, so the state still has its default.
  EXPECT_EQ(rig.input.state().acceleration(), (engine::Vec3{0, 0, -1}));
  rig.frame();
  // No further tilt is scripted, so these frames show that the value persists and does not fall
  // back to (0, 0, -1).
  for (int i = 0; i < 3; ++i) EXPECT_EQ(rig.frame().acceleration(), (engine::Vec3{0.5f, 0.0f, -0.8f}));
}

}  // namespace
