#pragma once
// The game's window: an SDL window with an OpenGL 3.3 core context, made
// current on the calling thread. Without a display (no DISPLAY or
// WAYLAND_DISPLAY) or when asked for a hidden one, it is an off-screen
// surface of SDL's "offscreen" driver, where drawing and read-back work the
// same, so screenshots come out of headless runs too.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct WindowOptions {
  std::string title = "Runner";
  int width = 720;  // portrait 9:16, like the phone
  int height = 1280;
  bool hidden = false;  // an off-screen surface even where there is a display
  bool vsync = true;
  bool resizable = true;
};

class Window {
public:
  // Null, with the reason in `why`, when no window or context can be made.
  static std::unique_ptr<Window> open(const WindowOptions& options, std::string* why);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Whether a real display is there to show a window on.
  static bool displayAvailable();

  bool offscreen() const { return offscreen_; }
  // The drawable size in pixels.
  int width() const;
  int height() const;
  void makeCurrent();
  void swap();

  // The pixels of the frame drawn so far, RGBA, the top row first.
  std::vector<uint8_t> readPixels() const;
  // Writes the frame drawn so far as a PNG; false with the reason in `why`.
  bool savePng(const std::filesystem::path& file, std::string* why) const;

  // The SDL window, for the event loop (an SDL_Window*).
  void* nativeHandle() const { return window_; }

private:
  Window() = default;
  void* window_ = nullptr;   // SDL_Window*
  void* context_ = nullptr;  // SDL_GLContext
  bool offscreen_ = false;
};

}  // namespace engine
