#pragma once
// Input performed by a script: the console, tests, the desktop controls and
// the autopilot. Gestures are played out over frames exactly as a hand would
// make them, so the game's recogniser sees what it sees from a finger.
//
// The pointer and the touch screen each play their gestures one after
// another: a gesture queued while another is still playing starts the frame
// after it ends, and each step of a gesture (press, each move, release) takes
// a frame of its own. A tilt applies from the next frame on, beside whatever
// is playing.
#include <cstddef>
#include <vector>

#include "engine/input/input_source.h"

namespace engine {

enum class SwipeMotion { Up, Down, Left, Right };

class ScriptedInput : public InputSource {
public:
  // A swipe presses at the centre of the screen, moves a quarter of the
  // screen width in kSwipeMoves equal steps, one a frame, and releases the
  // frame after the last move. The game takes a movement longer than a
  // fifteenth of the width for a swipe: one step (a sixteenth) is not yet
  // enough, the second is, so the swipe is recognised two frames after the
  // press, as from a quick flick (six frames, 0.1 s at 60 Hz, in all).
  static constexpr int kSwipeMoves = 4;
  static constexpr float kSwipeWidthFraction = 0.25f;
  // The fingers the script's touches use.
  static constexpr int kSwipeFinger = 0;
  static constexpr int kTapFinger = 1;

  // How a gesture reaches the input system: as a mouse would make it, or as
  // a finger on a touch screen (which also drives the pointer).
  enum class Path { Pointer, Touch };

  void swipe(SwipeMotion motion, Path path = Path::Pointer);
  void press(Vec2 at);
  void move(Vec2 to);
  void release();
  void tilt(Vec3 acceleration);
  // A touch that begins with a tap count of 2 and lifts the next frame.
  void doubleTap(Vec2 at);
  void doubleTap();

  // Nothing is waiting to be played.
  bool idle() const { return pointer_.empty() && touch_.empty() && now_.empty(); }

  void poll(std::vector<RawEvent>& out) override;

  // Where a swipe starts and ends on the current screen.
  static Vec2 swipeStart();
  static Vec2 swipeEnd(SwipeMotion motion);

private:
  // Steps played one after another; `wait` is the number of frames after the
  // previous step. Kept in a vector that is emptied, not freed, when it has
  // played, so a steady stream of gestures does not allocate.
  class Steps {
  public:
    // Room for more gestures than a person makes in one go.
    Steps() { steps_.reserve(64); }
    bool empty() const { return head_ == steps_.size(); }
    // The first step of a gesture: next frame, or the frame after the steps
    // already waiting.
    void start(const RawEvent& e) { steps_.push_back({e, empty() ? 0 : 1}); }
    void then(const RawEvent& e) { steps_.push_back({e, 1}); }
    void poll(std::vector<RawEvent>& out);

  private:
    struct Step {
      RawEvent event;
      int wait;
    };
    std::vector<Step> steps_;
    size_t head_ = 0;
  };

  Steps pointer_, touch_;
  std::vector<RawEvent> now_;
  // Where the script's pointer is once its queued steps have played.
  Vec2 pointerAt_ = swipeStart();
};

}  // namespace engine
