#include "game/player/SwipeControls.h"

#include <cmath>
#include <limits>

#include "engine/core/game_time.h"
#include "engine/core/scene_object.h"
#include "engine/ads/ads.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"

using engine::Input;

void SwipeControls::start() { Reset(); }

// Nothing half-seen carries into a new run: a swipe recognised after the
// death is not the first move of the next run.
void SwipeControls::Reset() {
  iTouchStateFlag = 0;
  sSwipeDirection = SwipeDirection::Null;
  fInitialX = fInitialY = fFinalX = fFinalY = 0.0f;
  inputX = inputY = 0.0f;
  slope = 0.0f;
  fDistance = 0.0f;
}

void SwipeControls::update() { recognise(); }

// A swipe counts the first frame the held pointer is far enough from where
// it went down, not when it is lifted: a quick flick answers at once, and
// one press never gives two swipes. It runs once a frame, at whichever comes
// first of this component's update and the character asking for the swipe:
// the character's update runs before this one, and would otherwise act on
// every swipe a frame late.
void SwipeControls::recognise() {
  const int64_t frame = engine::Time::frameCount();
  if (frame == recognisedFrame_) return;
  recognisedFrame_ = frame;
  // A press on an advertisement (its close control) is no swipe.
  if (engine::Ads::isOverlayUp()) {
    iTouchStateFlag = 0;
    sSwipeDirection = SwipeDirection::Null;
    return;
  }
  if (iTouchStateFlag == 0 && Input::getMouseButtonDown(0)) {
    const engine::Vec2 at = Input::mousePosition();
    fInitialX = at.x;
    fInitialY = at.y;
    iTouchStateFlag = 1;
    sSwipeDirection = SwipeDirection::Null;
  }
  if (iTouchStateFlag == 1) {
    const engine::Vec2 at = Input::mousePosition();
    fFinalX = at.x;
    fFinalY = at.y;
    sSwipeDirection = swipeDirection();
    // Recognised (2), and at once waiting again: the press is spent, a new
    // swipe needs a new press.
    if (sSwipeDirection != SwipeDirection::Null) {
      iTouchStateFlag = 0;
      ++recognised_;
      lastRecognised_ = sSwipeDirection;
    }
  }
  // A press lifted before it went far enough gives nothing; the next press
  // starts afresh.
  if (iTouchStateFlag == 1 && Input::getMouseButtonUp(0)) iTouchStateFlag = 0;
}

SwipeDirection SwipeControls::getSwipeDirection() {
  recognise();
  const SwipeDirection d = sSwipeDirection;
  if (d != SwipeDirection::Null) sSwipeDirection = SwipeDirection::Null;
  return d;
}

SwipeDirection SwipeControls::swipeDirection() {
  const float dx = fFinalX - fInitialX;
  const float dy = fFinalY - fInitialY;
  inputX = dx;
  inputY = dy;
  // A straight vertical movement has an infinite slope, signed by dy.
  const float s = dx != 0.0f
                      ? dy / dx
                      : (dy < 0.0f ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity());
  slope = s;
  fDistance = std::sqrt(dx * dx + dy * dy);
  if (fDistance <= static_cast<float>(engine::Screen::width()) / fSensitivity) return SwipeDirection::Null;
  if ((dx >= 0 && dy > 0 && s > 1) || (dx <= 0 && dy > 0 && s < -1)) return SwipeDirection::Jump;
  if (dx > 0 && ((dy >= 0 && s >= 0 && s < 1) || (dy <= 0 && s > -1 && s <= 0))) return SwipeDirection::Right;
  if (dx < 0 && ((dy >= 0 && s > -1 && s <= 0) || (dy <= 0 && s >= 0 && s < 1))) return SwipeDirection::Left;
  if ((dx >= 0 && dy < 0 && s < -1) || (dx <= 0 && dy < 0 && s > 1)) return SwipeDirection::Duck;
  // Exactly on a diagonal: no swipe.
  return SwipeDirection::Null;
}
