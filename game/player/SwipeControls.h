#pragma once
// Recognises one-finger swipes (or mouse drags): a swipe is recognised in
// the first frame the held pointer is far enough from where it was pressed.
#include <cstdint>

#include "engine/core/component.h"
#include "game/player/SwipeDirection.h"

class SwipeControls : public engine::Component {
public:
  float fSensitivity = 15.0f;  // a swipe is longer than the screen width / this
  float fInitialX = 0.0f, fInitialY = 0.0f;
  float fFinalX = 0.0f, fFinalY = 0.0f;
  float inputX = 0.0f, inputY = 0.0f;
  float slope = 0.0f;
  float fDistance = 0.0f;
  int32_t iTouchStateFlag = 0;  // 0 waiting, 1 tracking a press, 2 recognised
  SwipeDirection sSwipeDirection = SwipeDirection::Null;

  void start() override;
  void Reset();
  void update() override;

  // The last recognised swipe, delivered once; the swipe of this very frame
  // included, whichever component's update runs first.
  SwipeDirection getSwipeDirection();
  SwipeDirection swipeDirection();

  // How many swipes have been recognised, and the last one (for the
  // runner's measurements of how fast the character answers).
  int64_t recognisedCount() const { return recognised_; }
  SwipeDirection lastRecognised() const { return lastRecognised_; }

private:
  void recognise();

  int64_t recognisedFrame_ = -1;  // the frame whose input was last looked at
  int64_t recognised_ = 0;
  SwipeDirection lastRecognised_ = SwipeDirection::Null;
};
