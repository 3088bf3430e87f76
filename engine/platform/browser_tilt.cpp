/*
 * Asks the page's script for the tilt state and latest reading, and reports what is new since the
 * last call. A page without that script counts as still waiting.
 */
#include "engine/platform/browser_tilt.h"

#include <emscripten.h>

namespace engine {

namespace {

// The page's reasons (web/pre.js, runnerTilt.why), in the game's words.
std::string reasonText(int why) {
  switch (why) {
    case 1: return "this browser has no motion sensor";
    case 2: return "motion sensors were not allowed";
    case 3: return "motion sensors need an https page";
    default: return "the tilt cannot be read here";
  }
}

}  // namespace

BrowserTilt::News BrowserTilt::poll() {
  News news;
  const int state = EM_ASM_INT({ return Module.runnerTilt ? Module.runnerTilt.state : 0; });
  news.state = state == 1 ? State::On : state == 2 ? State::Missing : State::Waiting;
  news.stateChanged = news.state != state_;
  state_ = news.state;
  // Needs no check for runnerTilt: Missing comes only from a state it gave.
  if (news.state == State::Missing) news.why = reasonText(EM_ASM_INT({ return Module.runnerTilt.why; }));
  const int serial = EM_ASM_INT({ return Module.runnerTilt ? Module.runnerTilt.serial : 0; });
  // The serial tells a new reading from one already handed out, even when the angles are equal. It
  // is not taken over while the state is not On, so a reading that came earlier is still delivered
  // then.
  if (news.state == State::On && serial != serial_) {
    serial_ = serial;
    news.reading = DeviceOrientation{EM_ASM_DOUBLE({ return Module.runnerTilt.beta; }),
                                     EM_ASM_DOUBLE({ return Module.runnerTilt.gamma; })};
  }
  return news;
}

}  // namespace engine
