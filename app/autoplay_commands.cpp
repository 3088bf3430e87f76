/*
 * Turns the words after the console's autoplay command into calls on the autopilot. A replay
 * passes its recorded words through the same switchAutoplay, so a word it refuses works in
 * neither.
 */
#include "autoplay_commands.h"

#include <string>

#include "autopilot.h"
#include "engine/input/input_recording.h"
#include "engine/input/input_system.h"
#include "engine/platform/console.h"

bool switchAutoplay(Autopilot& autopilot, std::string_view args) {
  if (args == "slips on" || args == "slips off") {
    autopilot.setSlips(args == "slips on");
    return true;
  }
  if (args != "on" && args != "off") return false;
  autopilot.setEnabled(args == "on");
  return true;
}

void addAutoplayCommand(engine::Console& console, Autopilot& autopilot, engine::InputSystem& input) {
  console.addCommand("autoplay", [&autopilot, &input](engine::Console& c, std::string_view args) {
    if (!switchAutoplay(autopilot, args))
      return c.fail("autoplay takes on, off, slips on or slips off, not \"" + std::string(args) + "\"");
    // Recorded only once the switch has accepted the words, so a refused command leaves nothing in
    // the session.
    input.recordAction(engine::InputRecording::ActionKind::Autoplay, args);
    return engine::Console::Result::Ok;
  });
}
