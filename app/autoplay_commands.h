#pragma once
// The console's autopilot command, shared by the runner's script console
// and the page's (web_console.h):
//
//   autoplay on|off          the autopilot takes or leaves the controls
//   autoplay slips on|off    it plays with or without its deliberate slips
//
// What it sets goes into the session being recorded, as a replay plays it.
#include <string_view>

namespace engine {
class Console;
class InputSystem;
}  // namespace engine

class Autopilot;

// Applies "on", "off", "slips on" or "slips off"; false for anything else.
bool switchAutoplay(Autopilot& autopilot, std::string_view args);
void addAutoplayCommand(engine::Console& console, Autopilot& autopilot, engine::InputSystem& input);
