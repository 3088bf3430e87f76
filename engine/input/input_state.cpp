/*
 * Turns a stream of raw events into the buttons, pointer, touches and acceleration that hold for
 * one frame. beginFrame has to run before the frame's events, because it clears the edges and
 * lifted touches that apply tests when it decides whether an event must wait. Touch events also go
 * through pressButton and releaseButton for button 0 while their finger is the primary one, so
 * mouse and touch share one button state. Each refusal is decided before anything is written,
 * which lets the caller offer the same event again next frame.
 */
#include "engine/input/input_state.h"

#include <stdexcept>
#include <string>

namespace engine {

namespace {

bool lifted(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }

// FNV-1a over 64 bits: each byte is XORed in before the multiply. Bytes are taken from the value
// by shifts, lowest first, so the result does not depend on the machine's byte order.
class Fnv {
public:
  void add(uint64_t v) {
    for (int i = 0; i < 8; ++i) {
      h_ ^= (v >> (8 * i)) & 0xffu;
      h_ *= 0x100000001b3ull;
    }
  }
  // The builtin behind std::bit_cast, which the browser build's library lacks.
  void add(float f) { add(static_cast<uint64_t>(__builtin_bit_cast(uint32_t, f))); }
  void add(Vec2 v) {
    add(v.x);
    add(v.y);
  }
  uint64_t value() const { return h_; }

private:
  uint64_t h_ = 0xcbf29ce484222325ull;
};

}  // namespace

void InputState::beginFrame() {
  for (Button& b : buttons_) b.down = b.up = false;
  int kept = 0;
  // Compacts in place: kept never passes i, so no unread touch is overwritten, and the survivors
  // keep their order. lastFramePosition_ is rewritten at the same index because the two arrays run
  // in parallel.
  for (int i = 0; i < touchCount_; ++i) {
    if (lifted(touches_[i].phase)) continue;
    Touch t = touches_[i];
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = Vec2{};
    touches_[kept] = t;
    lastFramePosition_[kept] = t.position;
    ++kept;
  }
  touchCount_ = kept;
}

bool InputState::apply(const RawEvent& e) {
  switch (e.kind) {
    case RawEventKind::PointerDown: return pressButton(e.id, e.position);
    case RawEventKind::PointerMove: pointer_ = e.position; return true;
    case RawEventKind::PointerUp: return releaseButton(e.id, e.position);
    case RawEventKind::TouchDown: return touchDown(e);
    case RawEventKind::TouchMove: return touchMove(e);
    case RawEventKind::TouchUp: return touchEnd(e, TouchPhase::Ended);
    case RawEventKind::TouchCancel: return touchEnd(e, TouchPhase::Canceled);
    case RawEventKind::Acceleration: acceleration_ = e.acceleration; return true;
  }
  return true;
}

bool InputState::pressButton(int b, Vec2 at) {
  if (!valid(b) || buttons_[b].held) return true;
  if (buttons_[b].up) return false;
  pointer_ = at;
  buttons_[b].held = buttons_[b].down = true;
  return true;
}

bool InputState::releaseButton(int b, Vec2 at) {
  if (!valid(b) || !buttons_[b].held) return true;
  if (buttons_[b].down) return false;
  pointer_ = at;
  buttons_[b].held = false;
  buttons_[b].up = true;
  return true;
}

int InputState::findLive(int finger) const {
  for (int i = 0; i < touchCount_; ++i)
    if (touches_[i].fingerId == finger && !lifted(touches_[i].phase)) return i;
  return -1;
}

// Also finds a finger that lifted this frame, whose entry stays in the list until the next
// beginFrame.
int InputState::findAny(int finger) const {
  for (int i = 0; i < touchCount_; ++i)
    if (touches_[i].fingerId == finger) return i;
  return -1;
}

bool InputState::touchDown(const RawEvent& e) {
  if (findLive(e.id) >= 0) return true;
  if (findAny(e.id) >= 0) return false;  // lifted this frame: touches down again next frame
  if (touchCount_ == kMaxTouches) return true;
  // A finger that lands while button 0 is already held, by the mouse for instance, does not become
  // primary.
  const bool primary = primaryFinger_ < 0 && !buttons_[0].held;
  // Tested before the touch is stored, so that a refusal leaves no half-added touch and the
  // pressButton below cannot refuse.
  if (primary && buttons_[0].up) return false;
  touches_[touchCount_] = Touch{e.id, e.position, Vec2{}, TouchPhase::Began, e.tapCount < 1 ? 1 : e.tapCount};
  lastFramePosition_[touchCount_] = e.position;
  ++touchCount_;
  if (primary) {
    primaryFinger_ = e.id;
    pressButton(0, e.position);
  }
  return true;
}

bool InputState::touchMove(const RawEvent& e) {
  const int i = findLive(e.id);
  if (i < 0) return true;
  Touch& t = touches_[i];
  t.position = e.position;
  // A touch that began this frame stays Began, with no movement yet.
  if (t.phase != TouchPhase::Began) {
    // Measured from where the frame began, not from the previous event: a touch at x 10 that moves
    // to 14 and then 19 in one frame ends with a delta of 9.
    t.deltaPosition = e.position - lastFramePosition_[i];
    t.phase = TouchPhase::Moved;
  }
  if (e.id == primaryFinger_) pointer_ = e.position;
  return true;
}

bool InputState::touchEnd(const RawEvent& e, TouchPhase phase) {
  const int i = findLive(e.id);
  if (i < 0) return true;
  Touch& t = touches_[i];
  const bool primary = e.id == primaryFinger_;
  if (t.phase == TouchPhase::Began || (primary && buttons_[0].down)) return false;
  t.position = e.position;
  t.deltaPosition = e.position - lastFramePosition_[i];
  t.phase = phase;
  if (primary) {
    // No finger still on the screen takes over; the next one to touch down can become primary.
    primaryFinger_ = -1;
    releaseButton(0, e.position);
  }
  return true;
}

const Touch& InputState::touch(int index) const {
  if (index < 0 || index >= touchCount_)
    throw std::out_of_range("touch " + std::to_string(index) + " asked for, but " + std::to_string(touchCount_) +
                            " touches are on the screen");
  return touches_[index];
}

uint64_t InputState::hash() const {
  Fnv h;
  for (const Button& b : buttons_)
    h.add(static_cast<uint64_t>((b.held ? 1u : 0u) | (b.down ? 2u : 0u) | (b.up ? 4u : 0u)));
  h.add(pointer_);
  h.add(static_cast<uint64_t>(touchCount_));
  for (int i = 0; i < touchCount_; ++i) {
    const Touch& t = touches_[i];
    h.add(static_cast<uint64_t>(static_cast<uint32_t>(t.fingerId)));
    h.add(t.position);
    h.add(t.deltaPosition);
    h.add(static_cast<uint64_t>(t.phase));
    h.add(static_cast<uint64_t>(static_cast<uint32_t>(t.tapCount)));
  }
  h.add(acceleration_.x);
  h.add(acceleration_.y);
  h.add(acceleration_.z);
  return h.value();
}

}  // namespace engine
