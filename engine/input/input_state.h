#pragma once
// The input of one frame as the game reads it: the pointer's buttons with
// their down and up edges, its position, the touches with their phases, the
// accelerometer. Events are applied in the order they arrived; an edge lasts
// exactly one frame.
//
// A frame holds at most one edge per button and per finger. A press and a
// release that arrive in the same frame (a quick click, a quick tap) would
// leave the game a frame in which the button is neither held nor ever went
// down, so the later event is refused and waits for the next frame.
//
// As on a phone, the first finger that touches the screen drives the primary
// button and the pointer position until it lifts. (The window must drop the
// mouse events its platform synthesises from touches.)
#include <array>
#include <cstdint>

#include "engine/input/raw_event.h"
#include "engine/input/touch.h"

namespace engine {

class InputState {
public:
  static constexpr int kButtons = 3;
  // Fingers beyond this many are ignored.
  static constexpr int kMaxTouches = 10;
  static constexpr Vec3 kAtRest{0.0f, 0.0f, -1.0f};

  // A new frame: last frame's edges end, lifted touches go, the others stand
  // still until an event moves them.
  void beginFrame();
  // Applies `event`; false, with nothing changed, when it would make a second
  // edge this frame for its button or finger and must wait for the next one.
  // Events that make no sense (a release of a button not held, a move of an
  // unknown finger) are consumed and change nothing.
  bool apply(const RawEvent& event);

  bool button(int b) const { return valid(b) && buttons_[b].held; }
  bool buttonDown(int b) const { return valid(b) && buttons_[b].down; }
  bool buttonUp(int b) const { return valid(b) && buttons_[b].up; }
  Vec2 pointerPosition() const { return pointer_; }
  int touchCount() const { return touchCount_; }
  // Throws std::out_of_range outside [0, touchCount()).
  const Touch& touch(int index) const;
  Vec3 acceleration() const { return acceleration_; }

  // A hash of everything above: two runs that read the same input in every
  // frame give the same hashes (floats are hashed by their bits).
  uint64_t hash() const;

private:
  struct Button {
    bool held = false, down = false, up = false;
  };

  static bool valid(int b) { return b >= 0 && b < kButtons; }
  bool pressButton(int b, Vec2 at);
  bool releaseButton(int b, Vec2 at);
  bool touchDown(const RawEvent& e);
  bool touchMove(const RawEvent& e);
  bool touchEnd(const RawEvent& e, TouchPhase phase);
  // The touch of `finger` that has not lifted, or -1.
  int findLive(int finger) const;
  int findAny(int finger) const;

  std::array<Button, kButtons> buttons_{};
  Vec2 pointer_;
  std::array<Touch, kMaxTouches> touches_{};
  std::array<Vec2, kMaxTouches> lastFramePosition_{};
  int touchCount_ = 0;
  int primaryFinger_ = -1;
  Vec3 acceleration_ = kAtRest;
};

}  // namespace engine
