// The state the game reads in a frame, built from the events of the frame.
#include "engine/input/input_state.h"

#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "input_rig.h"

using engine::InputState;
using engine::RawEvent;
using engine::TouchPhase;
using engine::Vec2;

namespace {

// Starts a frame and applies `events`; every one must take effect.
void frame(InputState& s, const std::vector<RawEvent>& events) {
  // The ASSERT in this loop needs a void function and leaves only this helper when it fails: the
  // calling test still runs on, with the later events of the frame not applied.
  s.beginFrame();
  for (const RawEvent& e : events) ASSERT_TRUE(s.apply(e));
}

TEST(InputStateButtons, EdgesLastExactlyOneFrame) {
  struct Step {
    std::vector<RawEvent> events;
    bool held, down, up;
  };
  // The rows run in order on one state, so each starts from what the row before left. The press in
  // row 1 is still held in rows 2 and 3, although row 2 has no events, and its down edge is gone
  // by then.
  const Step steps[] = {
      {{}, false, false, false},
      {{RawEvent::pointerDown({10, 20})}, true, true, false},
      {{}, true, false, false},
      {{RawEvent::pointerMove({30, 40})}, true, false, false},
      {{RawEvent::pointerUp({30, 40})}, false, false, true},
      {{}, false, false, false},
      // A release of a button not held and a second press of a held one change nothing.
      {{RawEvent::pointerUp({1, 1})}, false, false, false},
      {{RawEvent::pointerDown({5, 5})}, true, true, false},
      {{RawEvent::pointerDown({6, 6})}, true, false, false},
  };
  InputState s;
  int n = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE("frame " + std::to_string(n++));
    frame(s, step.events);
    EXPECT_EQ(s.button(0), step.held);
    EXPECT_EQ(s.buttonDown(0), step.down);
    EXPECT_EQ(s.buttonUp(0), step.up);
  }
}

// Each event carries its own position, and the last one applied in a frame wins: after moves to
// (11, 25) and (12, 30) the frame reads (12, 30).
TEST(InputStateButtons, PositionFollowsPressMoveAndRelease) {
  InputState s;
  frame(s, {RawEvent::pointerDown({10, 20})});
  EXPECT_EQ(s.pointerPosition(), (Vec2{10, 20}));
  frame(s, {RawEvent::pointerMove({11, 25}), RawEvent::pointerMove({12, 30})});
  EXPECT_EQ(s.pointerPosition(), (Vec2{12, 30}));
  frame(s, {RawEvent::pointerUp({13, 35})});
  EXPECT_EQ(s.pointerPosition(), (Vec2{13, 35}));
}

TEST(InputStateButtons, TheOtherButtonsLeaveThePrimaryAlone) {
  InputState s;
  frame(s, {RawEvent::pointerDown({1, 1}, 1), RawEvent::pointerDown({1, 1}, 2)});
  EXPECT_TRUE(s.buttonDown(1));
  EXPECT_TRUE(s.buttonDown(2));
  EXPECT_FALSE(s.button(0));
  EXPECT_FALSE(s.buttonDown(0));
  EXPECT_FALSE(s.button(3));  // no such button: never held
}

TEST(InputStateButtons, ASecondEdgeInOneFrameIsRefused) {
  InputState s;
  s.beginFrame();
  ASSERT_TRUE(s.apply(RawEvent::pointerDown({1, 1})));
  // False means that the event cannot be taken in this frame, and the state stays as it was. An
  // event that merely changes nothing, such as a second press of a held button, returns true.
  EXPECT_FALSE(s.apply(RawEvent::pointerUp({1, 1})));
  EXPECT_TRUE(s.button(0));
  s.beginFrame();
  EXPECT_TRUE(s.apply(RawEvent::pointerUp({1, 1})));
  // The rule holds in the other order too: after a release, a new press has to wait for the next
  // beginFrame, or the frame would show both an up and a down edge.
  EXPECT_FALSE(s.apply(RawEvent::pointerDown({1, 1})));
  EXPECT_TRUE(s.buttonUp(0));
}

TEST(InputStateTouches, PhasesAndDeltasFrameByFrame) {
  InputState s;
  // Down and a move in the same frame: still the frame it began, where it is now.
  frame(s, {RawEvent::touchDown(3, {8, 4}), RawEvent::touchMove(3, {10, 10})});
  // This is an ASSERT because touch(0) throws std::out_of_range when there is no such touch.
  ASSERT_EQ(s.touchCount(), 1);
  EXPECT_EQ(s.touch(0), (engine::Touch{3, {10, 10}, {0, 0}, TouchPhase::Began, 1}));

  frame(s, {});
  EXPECT_EQ(s.touch(0), (engine::Touch{3, {10, 10}, {0, 0}, TouchPhase::Stationary, 1}));

  // Two moves in one frame: the delta is the whole way since the last frame.
  frame(s, {RawEvent::touchMove(3, {12, 20}), RawEvent::touchMove(3, {15, 30})});
  // The last frame ended at (10, 10), so the delta is (15, 30) - (10, 10) = (5, 20). The last move
  // alone would give (3, 10).
  EXPECT_EQ(s.touch(0), (engine::Touch{3, {15, 30}, {5, 20}, TouchPhase::Moved, 1}));

  frame(s, {RawEvent::touchUp(3, {16, 31})});
  // A lift can move the finger as well, here by (1, 1). The ended touch stays in the list for this
  // one frame so that the game can read it, and the next beginFrame drops it.
  EXPECT_EQ(s.touch(0), (engine::Touch{3, {16, 31}, {1, 1}, TouchPhase::Ended, 1}));

  frame(s, {});
  EXPECT_EQ(s.touchCount(), 0);
}

TEST(InputStateTouches, TheFirstFingerDrivesThePointerTheOthersDoNot) {
  InputState s;
  frame(s, {RawEvent::touchDown(0, {100, 100})});
  EXPECT_TRUE(s.buttonDown(0));
  EXPECT_EQ(s.pointerPosition(), (Vec2{100, 100}));

  // The second finger presses and moves while the first is down, so the pointer must stay at the
  // first finger's place.
  frame(s, {RawEvent::touchDown(1, {500, 500}), RawEvent::touchMove(1, {510, 520})});
  EXPECT_EQ(s.touchCount(), 2);
  EXPECT_EQ(s.pointerPosition(), (Vec2{100, 100}));

  // Finger 1 lifts here, but button 0 belongs to finger 0 and stays held without an up edge.
  frame(s, {RawEvent::touchMove(0, {120, 160}), RawEvent::touchUp(1, {510, 520})});
  EXPECT_EQ(s.pointerPosition(), (Vec2{120, 160}));
  EXPECT_TRUE(s.button(0));
  EXPECT_FALSE(s.buttonUp(0));

  // A cancel ends the press just as a lift does: the button gets its up edge and the pointer takes
  // the position of the cancel. Only the phase of the touch tells the two apart.
  frame(s, {RawEvent::touchCancel(0, {121, 161})});
  EXPECT_EQ(s.touch(0).phase, TouchPhase::Canceled);
  EXPECT_TRUE(s.buttonUp(0));
  EXPECT_EQ(s.pointerPosition(), (Vec2{121, 161}));
}

TEST(InputStateTouches, ATapWithinOneFrameLiftsTheNextFrame) {
  InputState s;
  s.beginFrame();
  ASSERT_TRUE(s.apply(RawEvent::touchDown(0, {5, 5}, 2)));
  // Began and Ended cannot both show in one frame, so the lift is refused and the touch keeps its
  // Began phase and its tap count of 2.
  EXPECT_FALSE(s.apply(RawEvent::touchUp(0, {5, 5})));
  EXPECT_EQ(s.touch(0).phase, TouchPhase::Began);
  EXPECT_EQ(s.touch(0).tapCount, 2);
  // The same finger cannot touch down again in the frame it lifted.
  s.beginFrame();
  ASSERT_TRUE(s.apply(RawEvent::touchUp(0, {5, 5})));
  EXPECT_FALSE(s.apply(RawEvent::touchDown(0, {5, 5})));
}

TEST(InputStateTouches, FingersBeyondTheLimitAreIgnored) {
  InputState s;
  s.beginFrame();
  // The bound is inclusive, so this presses one finger more than the limit. The extra one still
  // returns true: it is dropped, not left to wait.
  for (int f = 0; f <= InputState::kMaxTouches; ++f) EXPECT_TRUE(s.apply(RawEvent::touchDown(f, {1, 1})));
  EXPECT_EQ(s.touchCount(), InputState::kMaxTouches);
  // With kMaxTouches touches present, this index is one past the last.
  EXPECT_THROW(s.touch(InputState::kMaxTouches), std::out_of_range);
  EXPECT_THROW(s.touch(-1), std::out_of_range);
}

TEST(InputFacade, WithoutAnInputSystemNothingIsPressedAndThePhoneLiesFlat) {
  // The facade is static, so the checks below hold only while no input system is bound.
  ASSERT_EQ(engine::Input::bound(), nullptr);
  EXPECT_FALSE(engine::Input::getMouseButton(0));
  EXPECT_EQ(engine::Input::touchCount(), 0);
  EXPECT_EQ(engine::Input::acceleration(), (engine::Vec3{0, 0, -1}));
}

TEST(InputFacade, ReadsTheBoundSystemUntilItGoes) {
  {
    // The inner block ends the rig's life before the last check, which expects the facade to be
    // unbound again.
    input_test::Rig rig;
    // submit only queues the event; the facade shows it once rig.frame() has run.
    rig.input.submit(RawEvent::pointerDown({3, 4}));
    rig.input.submit(RawEvent::accelerometer({0.5f, 0, -0.5f}));
    rig.frame();
    EXPECT_TRUE(engine::Input::getMouseButtonDown(0));
    EXPECT_EQ(engine::Input::mousePosition(), (Vec2{3, 4}));
    EXPECT_EQ(engine::Input::acceleration(), (engine::Vec3{0.5f, 0, -0.5f}));
  }
  EXPECT_EQ(engine::Input::bound(), nullptr);
}

TEST(InputSystemQueue, AnEventThatMustWaitHoldsBackTheOnesAfterIt) {
  input_test::Rig rig;
  rig.input.submit(RawEvent::pointerDown({1, 1}));
  rig.input.submit(RawEvent::pointerUp({2, 2}));
  rig.input.submit(RawEvent::pointerMove({3, 3}));
  // The release cannot share a frame with the press. The move behind it could be applied at once
  // but must not overtake it, so the pointer stays at (1, 1). `s` refers to the live state, and
  // the later frames show through it.
  const auto& s = rig.frame();
  EXPECT_TRUE(s.buttonDown(0));
  EXPECT_EQ(s.pointerPosition(), (Vec2{1, 1}));
  rig.frame();
  EXPECT_TRUE(s.buttonUp(0));
  // The waiting release at (2, 2) and then the move to (3, 3) are both taken in this second frame,
  // so the move's position is the one left.
  EXPECT_EQ(s.pointerPosition(), (Vec2{3, 3}));
  rig.frame();
  EXPECT_FALSE(s.buttonUp(0));
}

}  // namespace
