#pragma once
// One thing that happened to the input devices, as the window (or a script,
// or a replay) hands it to the input system: a pointer pressed, moved or
// released at a pixel position, a finger touching, moving or lifting, a new
// accelerometer reading. Positions are in pixels with y up; the window flips
// its own y before it submits.
#include <cstdint>

#include "engine/math/vec2.h"
#include "engine/math/vec3.h"

namespace engine {

enum class RawEventKind : uint8_t {
  PointerDown,
  PointerMove,
  PointerUp,
  TouchDown,
  TouchMove,
  TouchUp,
  TouchCancel,
  Acceleration,
};

struct RawEvent {
  RawEventKind kind = RawEventKind::PointerMove;
  // The button of a pointer press or release (0 primary, 1 right, 2 middle),
  // the finger of a touch.
  int id = 0;
  Vec2 position;
  // A touch that begins: 2 for the second tap of a double tap.
  int tapCount = 1;
  // In g; a phone lying flat face up reads (0, 0, -1).
  Vec3 acceleration;

  static constexpr RawEvent pointerDown(Vec2 at, int button = 0) {
    return {RawEventKind::PointerDown, button, at, 1, {}};
  }
  static constexpr RawEvent pointerMove(Vec2 to) { return {RawEventKind::PointerMove, 0, to, 1, {}}; }
  static constexpr RawEvent pointerUp(Vec2 at, int button = 0) { return {RawEventKind::PointerUp, button, at, 1, {}}; }
  static constexpr RawEvent touchDown(int finger, Vec2 at, int tapCount = 1) {
    return {RawEventKind::TouchDown, finger, at, tapCount, {}};
  }
  static constexpr RawEvent touchMove(int finger, Vec2 to) { return {RawEventKind::TouchMove, finger, to, 1, {}}; }
  static constexpr RawEvent touchUp(int finger, Vec2 at) { return {RawEventKind::TouchUp, finger, at, 1, {}}; }
  static constexpr RawEvent touchCancel(int finger, Vec2 at) { return {RawEventKind::TouchCancel, finger, at, 1, {}}; }
  static constexpr RawEvent accelerometer(Vec3 reading) { return {RawEventKind::Acceleration, 0, {}, 1, reading}; }

  friend constexpr bool operator==(const RawEvent&, const RawEvent&) = default;
};

}  // namespace engine
