/*
 * Owns at most one window and runs the registered callback once, when both the window and the
 * callback are there, whichever comes first.
 */
#include "engine/platform/window_host.h"

#include "engine/input/screen.h"

namespace engine {

WindowHost::~WindowHost() = default;

void WindowHost::onGraphicsReady(GraphicsReady callback) {
  ready_ = std::move(callback);
  if (window_) ready();
}

Window* WindowHost::open(const WindowOptions& options, std::string* why) {
  if (window_) {
    if (why) *why = "a window is open already";
    return nullptr;
  }
  window_ = Window::open(options, why);
  if (window_) ready();
  return window_.get();
}

Window* WindowHost::window(std::string* why) {
  if (window_) return window_.get();
  WindowOptions hidden;
  hidden.hidden = true;
  hidden.width = Screen::width();
  hidden.height = Screen::height();
  return open(hidden, why);
}

void WindowHost::ready() {
  // With no callback yet the flag stays unset, so registering one later still announces the open
  // window.
  if (announced_ || !ready_) return;
  announced_ = true;
  ready_(*window_);
}

}  // namespace engine
