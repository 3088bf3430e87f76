#pragma once
// Steering by dragging a finger sideways, for a device that gives no tilt
// (a browser without a motion sensor, or one that was refused it). The
// window passes the primary press (the first finger, or the mouse's left
// button) through here before the game sees it.
//
// The rule keeps swipes and taps as they are: the game takes a swipe in
// the first frame the held pointer is a fifteenth of the screen width from
// where it went down, and a press lifted short of that is a tap.
//
//   - A press that goes that far before it has been held kHoldSeconds is
//     the game's, whole: a swipe (a flick takes a frame or two).
//   - A press held within that reach for kHoldSeconds becomes a drag. From
//     then on its sideways movement steers, and the game sees the pointer
//     stand still where it was, so no swipe comes of it; it is lifted there
//     too, and a drag is never a tap of a double tap.
//   - A press on the interface (a button, a panel) is the interface's and
//     never becomes a drag.
//   - The steer is relative and stays when the finger lifts: the character
//     keeps its place across the track while the next press swipes. A drag
//     of kFullSteerWidths of the screen width goes from straight ahead to a
//     full steer; vertical movement does nothing.
#include <optional>

#include "engine/input/desktop_controls.h"
#include "engine/math/vec2.h"
#include "engine/math/vec3.h"

namespace engine {

class DragSteering {
public:
  static constexpr double kHoldSeconds = 0.15;
  static constexpr float kFullSteerWidths = 0.3f;
  // The reach of a swipe, as a fraction of the screen width.
  static constexpr float kSwipeWidths = 1.0f / 15.0f;

  // The primary pointer went down at `at` (pixels) at `seconds`, on a
  // screen `screenWidth` pixels wide; `onInterface` when a button or a
  // panel takes it.
  void press(Vec2 at, double seconds, float screenWidth, bool onInterface);
  // The held press is now at `to`: where the game sees it (`to`, or the
  // spot it stands still at during a drag).
  Vec2 move(Vec2 to, double seconds);
  // Time passes with the press held still: it may become a drag.
  void advance(double seconds);
  struct Lift {
    Vec2 at;  // where the game sees it lift
    bool wasDrag;
  };
  Lift lift(Vec2 at);

  bool pressed() const { return press_.has_value(); }
  bool dragging() const { return press_ && press_->dragging; }
  // -1 full left to 1 full right.
  float steer() const { return steer_; }
  // The accelerometer reading of that steer, through the player's
  // sensitivity (a drag has no dead zone: nothing rests off centre).
  Vec3 reading(const TiltSettings& settings) const;

private:
  struct Press {
    Vec2 down, shown;
    double since = 0;
    float width = 1;
    bool mayDrag = false, dragging = false;
    float dragFromX = 0, steerFrom = 0;
  };

  void becomeDragIfHeld(double seconds);

  std::optional<Press> press_;
  float steer_ = 0.0f;
};

}  // namespace engine
