#pragma once
// Holds the game's window, if it has one. A headless run has none until
// something needs a picture (the console's `screenshot`, `--screenshot`):
// then a hidden off-screen window the size of the screen is opened, once.
//
// Whoever owns the renderer and the user interface hears when a window's
// OpenGL context is current for the first time, and switches their drawing
// on there: no GL call is ever made without a context.
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/window.h"

namespace engine {

class WindowHost {
public:
  using GraphicsReady = std::function<void(Window&)>;

  WindowHost() = default;
  ~WindowHost();
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;

  // Called once, with the first window opened (at once if one is open).
  void onGraphicsReady(GraphicsReady callback);

  // Opens the window the game is played in. Null, with the reason, when
  // none can be made or one is open already.
  Window* open(const WindowOptions& options, std::string* why);
  // The open window, or a hidden one opened now at the screen's size.
  Window* window(std::string* why);
  Window* current() const { return window_.get(); }

private:
  void ready();

  std::unique_ptr<Window> window_;
  GraphicsReady ready_;
  bool announced_ = false;
};

}  // namespace engine
