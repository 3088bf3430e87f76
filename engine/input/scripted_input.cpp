/*
 * Turns script calls into raw events that come out over later polls. Pointer and touch gestures
 * wait in separate queues, so the two can play side by side, while tilts skip the queues. Each
 * poll is one frame, and it drains whatever has come due.
 */
#include "engine/input/scripted_input.h"

#include "engine/input/screen.h"

namespace engine {

namespace {

Vec2 direction(SwipeMotion motion) {
  switch (motion) {
    case SwipeMotion::Up: return {0.0f, 1.0f};
    case SwipeMotion::Down: return {0.0f, -1.0f};
    case SwipeMotion::Left: return {-1.0f, 0.0f};
    case SwipeMotion::Right: return {1.0f, 0.0f};
  }
  return {};
}

}  // namespace

void ScriptedInput::Steps::poll(std::vector<RawEvent>& out) {
  while (head_ < steps_.size()) {
    Step& s = steps_[head_];
    // The wait counts down in place, and the break ends this frame's turn. After a press goes out,
    // the move behind it drops from 1 to 0 here and is sent by the next poll.
    if (s.wait > 0) {
      --s.wait;
      break;
    }
    out.push_back(s.event);
    ++head_;
  }
  // Played steps stay in the vector until the whole queue has run out; only then can the indices
  // restart without losing a waiting step.
  if (empty()) {
    steps_.clear();
    head_ = 0;
  }
}

Vec2 ScriptedInput::swipeStart() {
  return {static_cast<float>(Screen::width()) * 0.5f, static_cast<float>(Screen::height()) * 0.5f};
}

// Vertical swipes are measured by the width too: on 720 x 1280, Right runs from (360, 640) to
// (540, 640) and Up to (360, 820).
Vec2 ScriptedInput::swipeEnd(SwipeMotion motion) {
  return swipeStart() + direction(motion) * (static_cast<float>(Screen::width()) * kSwipeWidthFraction);
}

void ScriptedInput::swipe(SwipeMotion motion, Path path) {
  const Vec2 from = swipeStart();
  const Vec2 to = swipeEnd(motion);
  // Each point is computed from the start, not accumulated, so the last move
  // lands exactly on the end and a straight swipe stays exactly straight.
  auto at = [&](int step) { return from + (to - from) * (static_cast<float>(step) / kSwipeMoves); };
  if (path == Path::Pointer) {
    pointer_.start(RawEvent::pointerDown(from));
    for (int i = 1; i <= kSwipeMoves; ++i) pointer_.then(RawEvent::pointerMove(at(i)));
    pointer_.then(RawEvent::pointerUp(to));
    // Set when the swipe is queued, not when it plays, so a release() queued behind it lifts at
    // the swipe's end. The touch path leaves it alone.
    pointerAt_ = to;
    return;
  }
  touch_.start(RawEvent::touchDown(kSwipeFinger, from));
  for (int i = 1; i <= kSwipeMoves; ++i) touch_.then(RawEvent::touchMove(kSwipeFinger, at(i)));
  touch_.then(RawEvent::touchUp(kSwipeFinger, to));
}

void ScriptedInput::press(Vec2 at) {
  pointer_.start(RawEvent::pointerDown(at));
  pointerAt_ = at;
}

void ScriptedInput::move(Vec2 to) {
  pointer_.start(RawEvent::pointerMove(to));
  pointerAt_ = to;
}

void ScriptedInput::release() { pointer_.start(RawEvent::pointerUp(pointerAt_)); }

void ScriptedInput::tilt(Vec3 acceleration) { now_.push_back(RawEvent::accelerometer(acceleration)); }

void ScriptedInput::doubleTap(Vec2 at) {
  touch_.start(RawEvent::touchDown(kTapFinger, at, 2));
  touch_.then(RawEvent::touchUp(kTapFinger, at));
}

void ScriptedInput::doubleTap() { doubleTap(swipeStart()); }

// Tilts go out first and all at once, in call order, whatever the gesture queues are waiting for.
void ScriptedInput::poll(std::vector<RawEvent>& out) {
  out.insert(out.end(), now_.begin(), now_.end());
  now_.clear();
  pointer_.poll(out);
  touch_.poll(out);
}

}  // namespace engine
