#pragma once
// One finger on the screen as the game reads it in a frame.
#include <cstdint>

#include "engine/math/vec2.h"

namespace engine {

enum class TouchPhase : uint8_t {
  Began,       // the finger touched down this frame
  Moved,       // it moved this frame
  Stationary,  // it stays where it was last frame
  Ended,       // it lifted this frame; the touch is gone next frame
  Canceled,    // the system took it away (a call, a gesture of the OS)
};

struct Touch {
  int fingerId = 0;
  Vec2 position;       // pixels, y up
  Vec2 deltaPosition;  // since the last frame
  TouchPhase phase = TouchPhase::Began;
  int tapCount = 1;

  friend constexpr bool operator==(const Touch&, const Touch&) = default;
};

}  // namespace engine
