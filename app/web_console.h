#pragma once
// The headless console inside the page, in the browser build: the page's
// JavaScript hands it one command line and gets back what it printed. A
// test in a real browser reads and drives the game with the commands the
// desktop tests give through --script (get, set, call, store, autoplay,
// tilt...), while the browser's own touches, tilt and animation frames
// play the game. Besides those:
//
//   stats        the frame figures --stats prints at the end, so far
//   where PATH   where a finger taps the button on PATH's object, as
//                "where = X Y", fractions of the screen from its top left
//                (refused, with the reason, as click is)
//   firstframe   "firstframe = MS": when the first frame had been drawn,
//                in milliseconds of the page's clock, which starts as the
//                page is navigated to ("none" before that frame)
//   seen PATH    "seen PATH = MS": when the first frame in which the object
//                at PATH was active had been drawn, on the same clock; the
//                object is watched from the first time this is asked, so
//                ask before it shows ("none" until then)
//
// From JavaScript: Module.ccall('runner_console', 'string', ['string'], [line]).
// A command that fails answers its error line, which starts with "runner: ".
// Commands that run frames (frames, seconds, click) run them inside the
// call, without showing them.
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/platform/console.h"

namespace engine {
class Engine;
class InputSystem;
class UiSystem;
class WindowHost;
}  // namespace engine

class Autopilot;
class FrameStats;

class WebConsole {
public:
  // The one the page's calls reach; null until the game has made it.
  static WebConsole* current;

  // Listens to the engine's frames after `stats` (attached already) does.
  WebConsole(engine::Engine& engine, engine::InputSystem& input, engine::UiSystem& ui, engine::WindowHost& host,
             Autopilot& autopilot, const FrameStats& stats);
  ~WebConsole();
  WebConsole(const WebConsole&) = delete;
  WebConsole& operator=(const WebConsole&) = delete;

  // Runs one line; the answer stays valid until the next call.
  const std::string& execute(std::string_view line);

private:
  engine::Console::Result where(engine::Console& c, std::string_view path);
  engine::Console::Result seen(engine::Console& c, std::string_view path);
  void listenToFrames(engine::Engine& engine);
  void frameDrawn(engine::Engine& engine);

  engine::UiSystem& ui_;
  const FrameStats& stats_;
  std::ostringstream out_, err_;
  engine::Console console_;
  std::string answer_;
  std::optional<double> firstFrameMs_;
  // The objects `seen` watches, and when each was first drawn active.
  std::map<std::string, std::optional<double>, std::less<>> watched_;
};
