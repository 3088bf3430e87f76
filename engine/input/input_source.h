#pragma once
// Where a frame's input events come from besides the window: a script (the
// console, tests, the desktop controls, the autopilot) or a replay.
#include <vector>

#include "engine/input/raw_event.h"

namespace engine {

class InputSource {
public:
  virtual ~InputSource() = default;
  // Appends the events of the frame that begins; called once a frame.
  virtual void poll(std::vector<RawEvent>& out) = 0;
};

}  // namespace engine
