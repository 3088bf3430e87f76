// The drag that steers where there is no tilt, against the swipes and taps
// it must leave alone. The screen is 390 pixels wide: a swipe's reach is 26
// pixels, a full steer a drag of 117.
#include "engine/input/drag_steering.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace {

using namespace engine;

// The expected steers below are worked out for this width: 58.5 pixels sideways is half of the 117
// that make a full steer. Another width would need new positions in the cases.
constexpr float kWidth = 390.0f;
constexpr Vec2 kDown{100.0f, 500.0f};

// One thing the finger does after it went down at kDown at time 0.
struct Step {
  // A Move feeds the finger's new position to the drag. A Wait only lets time pass, so a hold can
  // run out with no movement at all.
  enum Kind { Move, Wait } kind;
  // Counted from the press, not from the step before: a Wait at 0.16 and a Move at 0.3 are 0.14
  // seconds apart. Steps must be listed in time order.
  double at;  // seconds
  Vec2 to;    // for a move
};

struct PressCase {
  std::string name;
  bool onInterface;
  std::vector<Step> steps;
  bool dragging;
  // Positive to the right, negative to the left, with 1 as a full steer.
  float steer;
  Vec2 shown;  // where the game sees the finger after the last step
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of PressCase. A
// failure then shows the case's name instead of a dump of the struct.
void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }

class Press : public ::testing::TestWithParam<PressCase> {};

TEST_P(Press, SteersOnlyWhenHeldStillFirst) {
  const PressCase& c = GetParam();
  DragSteering drag;
  drag.press(kDown, 0.0, kWidth, c.onInterface);
  // A Wait returns no position, so this keeps the last one that move gave. A case of waits alone
  // would expect kDown.
  Vec2 shown = kDown;
  for (const Step& s : c.steps) {
    if (s.kind == Step::Move) shown = drag.move(s.to, s.at);
    else drag.advance(s.at);
  }
  EXPECT_EQ(drag.dragging(), c.dragging);
  EXPECT_NEAR(drag.steer(), c.steer, 1e-4f);
  EXPECT_NEAR(shown.x, c.shown.x, 1e-4f);
  EXPECT_NEAR(shown.y, c.shown.y, 1e-4f);
}

// A steer is the sideways distance from where the finger stood when the hold ran out, over 117.
// From 100 to 158.5 is 58.5, so 0.5; after the wobble to 110 the same 0.5 takes 168.5. The slow
// slide at 127 is 27 pixels out, just past the reach of 26. The wobble case has no Wait, so the
// move at 0.2 must itself notice that the hold is over, and the pointer stays at (110, 505).
INSTANTIATE_TEST_SUITE_P(Cases, Press,
                         ::testing::Values(
                             // A flick goes past the swipe's reach in a frame: the game sees it all.
                             PressCase{
                                 "a quick flick is a swipe",
                                 false,
                                 {{Step::Move, 0.02, {140, 500}}, {Step::Wait, 0.5, {}}, {Step::Move, 0.6, {240, 500}}},
                                 false,
                                 0.0f,
                                 {240, 500}},
                             PressCase{"a slow slide that leaves the reach before the hold is a swipe",
                                       false,
                                       {{Step::Move, 0.1, {127, 500}}, {Step::Move, 0.2, {200, 500}}},
                                       false,
                                       0.0f,
                                       {200, 500}},
                             PressCase{"held still, then slid right, steers and the pointer stays",
                                       false,
                                       {{Step::Wait, 0.16, {}}, {Step::Move, 0.3, {158.5f, 560}}},
                                       true,
                                       0.5f,
                                       {100, 500}},
                             PressCase{"a wobble inside the reach still becomes a drag, counted from where it stood",
                                       false,
                                       {{Step::Move, 0.05, {110, 505}}, {Step::Move, 0.2, {168.5f, 505}}},
                                       true,
                                       0.5f,
                                       {110, 505}},
                             PressCase{"a long drag stops at a full steer",
                                       false,
                                       {{Step::Wait, 0.2, {}}, {Step::Move, 0.4, {-200, 500}}},
                                       true,
                                       -1.0f,
                                       {100, 500}},
                             PressCase{"up and down steer nothing",
                                       false,
                                       {{Step::Wait, 0.2, {}}, {Step::Move, 0.4, {100, 800}}},
                                       true,
                                       0.0f,
                                       {100, 500}},
                             PressCase{"a press on the interface is never a drag",
                                       true,
                                       {{Step::Wait, 0.5, {}}, {Step::Move, 0.6, {158.5f, 500}}},
                                       false,
                                       0.0f,
                                       {158.5f, 500}}),
                         [](const auto& info) {
                           std::string n = info.param.name;
                           // Test names may hold only letters, digits and underscores, while the
                           // cases are named in sentences. Two names that differ only in
                           // punctuation would collide here. The cast matters because isalnum is
                           // undefined for a negative char.
                           for (char& ch : n)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

TEST(DragSteering, ADragLiftsWhereTheGameSawItAndIsNoTapWhileATapLiftsWhereItIs) {
  DragSteering drag;
  drag.press(kDown, 0.0, kWidth, false);
  drag.advance(0.2);
  // The hold is already over, so this slide steers and the game still sees the finger at kDown.
  drag.move({150, 480}, 0.3);
  const DragSteering::Lift dragged = drag.lift({150, 480});
  EXPECT_TRUE(dragged.wasDrag);
  EXPECT_EQ(dragged.at, kDown) << "lifted away from its press, the game would take a swipe";
  EXPECT_FALSE(drag.pressed());

  // The same object takes a second press, which shows that the lift left nothing of the drag
  // behind. No time passes before this lift, so it counts as a tap and reports the finger's own
  // position.
  drag.press(kDown, 1.0, kWidth, false);
  const DragSteering::Lift tapped = drag.lift({102, 501});
  EXPECT_FALSE(tapped.wasDrag);
  EXPECT_EQ(tapped.at, (Vec2{102, 501}));
}

TEST(DragSteering, TheSteerStaysAfterTheLiftAndTheNextDragGoesOnFromIt) {
  DragSteering drag;
  drag.press(kDown, 0.0, kWidth, false);
  drag.advance(0.2);
  drag.move({158.5f, 500}, 0.3);
  drag.lift({158.5f, 500});
  EXPECT_NEAR(drag.steer(), 0.5f, 1e-4f) << "the character keeps its place while the next press swipes";

  // A swipe between two drags leaves the steer as it is.
  drag.press(kDown, 1.0, kWidth, false);
  // 100 pixels within 0.02 seconds leaves the reach long before the hold could run out.
  drag.move({100, 600}, 1.02);
  drag.lift({100, 600});
  EXPECT_NEAR(drag.steer(), 0.5f, 1e-4f);

  drag.press({300, 400}, 2.0, kWidth, false);
  drag.advance(2.2);
  // 29.25 pixels to the left of this press at 300 is a quarter of a full steer, so 0.5 - 0.25 =
  // 0.25. Starting again from zero would give -0.25.
  drag.move({270.75f, 400}, 2.3);
  EXPECT_NEAR(drag.steer(), 0.25f, 1e-4f);
}

TEST(DragSteering, AFullSteerReadsAsTheSensitivitysTiltWithNoDeadZone) {
  DragSteering drag;
  TiltSettings settings;
  // Set far above the steer of 0.1 tried below, so applying it to the drag would flatten that
  // reading to zero.
  settings.deadZone = 0.5f;
  settings.sensitivity = 0.7f;
  EXPECT_EQ(drag.reading(settings), (Vec3{0.0f, 0.0f, -1.0f})) << "straight ahead";
  drag.press(kDown, 0.0, kWidth, false);
  drag.advance(0.2);
  // 11.7 pixels are a tenth of a full steer, and 0.1 * 0.7 = 0.07.
  drag.move({100 + 0.1f * 117.0f, 500}, 0.3);
  EXPECT_NEAR(drag.reading(settings).x, 0.07f, 1e-4f) << "a small steer is not swallowed by the dead zone";
  // Still the same drag: 300 pixels from the press is held to a steer of 1, which reads as the
  // whole sensitivity.
  drag.move({400, 500}, 0.4);
  EXPECT_NEAR(drag.reading(settings).x, 0.7f, 1e-4f);
}

}  // namespace
