/*
 * Runs the page's command lines on an engine::Console and notes when things first appear on
 * screen. A line enters at runner_console, reaches the console that `current` points at, and
 * execute returns the text captured in out_ or err_. Apart from that, a hook on the engine's frame
 * callback stamps the first frame and the first active frame of each watched path, and the
 * firstframe and seen commands report those stamps.
 */
#include "web_console.h"

#include <emscripten.h>

#include <cstdio>
#include <exception>
#include <functional>
#include <utility>

#include "autoplay_commands.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/input/screen.h"
#include "engine/platform/engine.h"
#include "engine/platform/input_commands.h"
#include "engine/platform/ui_commands.h"
#include "engine/platform/window_commands.h"
#include "engine/ui/ui_system.h"
#include "frame_stats.h"

namespace {

using Result = engine::Console::Result;

// The console's own frames (frames N, seconds S) step as a headless run's do.
constexpr double kConsoleFrameDt = 1.0 / 60.0;

std::string decimal(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", v);
  return text;
}

}  // namespace

WebConsole* WebConsole::current = nullptr;

// out_ and err_ are declared before console_, so they exist when it is built on them. `current` is
// set last, once the commands are in place.
WebConsole::WebConsole(engine::Engine& engine, engine::InputSystem& input, engine::UiSystem& ui,
                       engine::WindowHost& host, Autopilot& autopilot, const FrameStats& stats)
    : ui_(ui), stats_(stats), console_(engine, out_, err_, kConsoleFrameDt) {
  addAutoplayCommand(console_, autopilot, input);
  engine::addInputCommands(console_, input);
  engine::addUiCommands(console_, ui, input);
  engine::addWindowCommands(console_, host);
  console_.addCommand("stats", [this](engine::Console& c, std::string_view) {
    c.out() << stats_.json() << "\n";
    return Result::Ok;
  });
  console_.addCommand("where", [this](engine::Console& c, std::string_view args) { return where(c, args); });
  console_.addCommand("firstframe", [this](engine::Console& c, std::string_view) {
    c.out() << "firstframe = " << (firstFrameMs_ ? decimal(*firstFrameMs_) : "none") << "\n";
    return Result::Ok;
  });
  console_.addCommand("seen", [this](engine::Console& c, std::string_view args) { return seen(c, args); });
  listenToFrames(engine);
  current = this;
}

WebConsole::~WebConsole() {
  // Destroying an older console leaves a newer one reachable.
  if (current == this) current = nullptr;
}

const std::string& WebConsole::execute(std::string_view line) {
  out_.str("");
  err_.str("");
  // Starts as Failed so that an exception, which skips the assignment, also answers with err_.
  Result r = Result::Failed;
  try {
    r = console_.execute(line);
  } catch (const std::exception& e) {
    // The page stays up: the caller hears what went wrong.
    console_.fail(e.what());
  }
  // str() returns a temporary, so the text is kept in a member that outlives the call.
  answer_ = r == Result::Failed ? err_.str() : out_.str();
  return answer_;
}

// Screen pixels have y up; a page's touches are placed from its top left.
Result WebConsole::where(engine::Console& c, std::string_view path) {
  if (path.empty()) return c.fail("where needs the path of a button's object, as in where UI/Menu/Play");
  engine::Scene* scene = c.engine().scene();
  engine::SceneObject* object = scene ? scene->findPath(path) : nullptr;
  if (!object) return c.fail("where: no object at \"" + std::string(path) + "\"");
  std::string why;
  const auto at = ui_.tapPoint(object, &why);
  if (!at) return c.fail("where: " + why);
  const double x = at->x / engine::Screen::width();
  // Flips y: on a 720 x 1280 screen the point (360, 320) gives 0.500 and 1 - 0.25 = 0.750.
  const double y = 1.0 - at->y / engine::Screen::height();
  c.out() << "where = " << decimal(x) << " " << decimal(y) << "\n";
  return Result::Ok;
}

Result WebConsole::seen(engine::Console& c, std::string_view path) {
  if (path.empty()) return c.fail("seen needs the path of an object, as in seen UI/StartPanel");
  auto it = watched_.find(path);
  // The first question only starts the watch, so it prints "none"; later ones find the entry and
  // its stamp.
  if (it == watched_.end()) it = watched_.emplace(std::string(path), std::nullopt).first;
  c.out() << "seen " << path << " = " << (it->second ? decimal(*it->second) : "none") << "\n";
  return Result::Ok;
}

// After the frame statistics have heard the frame.
void WebConsole::listenToFrames(engine::Engine& engine) {
  // The earlier callback is moved into the lambda before the lambda takes its place, so both run.
  engine.onFrameTimed = [this, &engine, before = std::move(engine.onFrameTimed)](const engine::Engine::FrameTiming& t) {
    if (before) before(t);
    frameDrawn(engine);
  };
}

// emscripten_get_now() is the page's performance.now(), counted from its
// navigation start.
void WebConsole::frameDrawn(engine::Engine& engine) {
  const double now = emscripten_get_now();
  if (!firstFrameMs_) firstFrameMs_ = now;
  engine::Scene* scene = engine.scene();
  for (auto& [path, shownAt] : watched_) {
    // A stamp is never overwritten, even if the object hides and shows again.
    if (shownAt || !scene) continue;
    const engine::SceneObject* object = scene->findPath(path);
    if (object && object->activeInHierarchy()) shownAt = now;
  }
}

// The page's way in.
extern "C" EMSCRIPTEN_KEEPALIVE const char* runner_console(const char* line) {
  if (!WebConsole::current) return "runner: the game has not started yet";
  // The pointer is into answer_, so the caller must copy the text before the next call.
  return WebConsole::current->execute(line ? line : "").c_str();
}
