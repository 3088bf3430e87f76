#pragma once
// The browser's tilt, as the page (web/pre.js) hears it: its
// deviceorientation events, the permission some browsers ask for on the
// first tap, and a verdict when none comes (no sensor, refused, a page that
// is not a secure context). The window loop asks once a frame.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/input/device_orientation.h"

namespace engine {

class BrowserTilt {
public:
  enum class State : uint8_t { Waiting, On, Missing };

  struct News {
    State state = State::Waiting;
    bool stateChanged = false;
    std::optional<DeviceOrientation> reading;  // a new one since the last call
    std::string why;                           // with State::Missing, for the player
  };

  News poll();

private:
  State state_ = State::Waiting;
  int32_t serial_ = 0;
};

}  // namespace engine
