#pragma once
// Plays the game in a window: each pass pumps the window's events into the
// input (window_events.h), runs one engine frame, which ends with the frame
// drawn (engine.h), and shows it. With vsync the display sets the pace;
// the frame time is measured on SDL's high-resolution counter and clamped
// (frame_clock.h), and the engine's fixed steps keep game time right at any
// refresh rate.
//
// The render scale (render_scale.h) is the store's setting; in auto it hears
// each shown frame's busy time: from the start of the pass to the picture
// shown, without the rest taken to keep a frame-rate cap.
//
// In the browser the page's tilt (browser_tilt.h) is read once a pass;
// where there is none, a sideways drag steers and the game is told
// (tilt_status.h). Until the player calibrates, the way the phone is held
// at the first reading is level. A hidden page pauses the game at once, sound and all,
// since the browser runs no frame for it; shown again, the game stays
// paused until the player goes on.
//
// It stops when the window is closed, when the game quits
// (Application::quit) or after a given span of game time.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/window_events.h"
#ifdef __EMSCRIPTEN__
#include "engine/platform/browser_tilt.h"
#endif

namespace engine {

class Engine;
class FrameClock;
class InputSystem;
class Window;

struct WindowLoopOptions {
  // What Esc, P and the pad's start call, e.g. "GameController.PauseGame".
  std::string pauseBinding;
  // What F calls: the free look-around camera on and off ("" for nothing).
  std::string freeLookBinding;
  // What V calls: the next camera view ("" for nothing).
  std::string viewBinding;
  // Every frame this long instead of the measured time: a recorded run keeps
  // the frame time it will be replayed with.
  std::optional<double> fixedDt;
  // Stop after this much game time (unscaled time bounds it too, as game
  // time may stand still).
  std::optional<double> seconds;
  // Stop after this many frames (a replayed run's length).
  std::optional<int64_t> frames;
};

class WindowLoop {
public:
  // `engine` must have started; the loop sets the screen to the window's size.
  WindowLoop(Engine& engine, Window& window, WindowLoopOptions options = {});
  ~WindowLoop();
  WindowLoop(const WindowLoop&) = delete;
  WindowLoop& operator=(const WindowLoop&) = delete;

  // Plays until the loop stops.
  void run();
  // One pass: the events waiting, a frame of `dt` (clamped to the clock's
  // limit), the picture shown. False once the loop should stop, in which
  // case no frame ran if the stop came from an event.
  bool pass(double dt);

  WindowEvents& events() { return events_; }
  bool fullScreen() const { return fullScreen_; }

private:
  void openSensors();
  bool pumpEvents();
  void toggleFullScreen();
  void updateViewSize();
  void loadRenderScale();
  void timeFrame(double busySeconds);
  bool timeIsUp() const;
  void holdSound(bool held);
#ifdef __EMSCRIPTEN__
  void readBrowserTilt();
  static int pageVisibility(int eventType, const void* event, void* self);
#endif

  Engine& engine_;
  Window& window_;
  WindowLoopOptions options_;
  WindowEvents events_;
  std::vector<void*> sensors_;  // SDL_Sensor*
  bool fullScreen_ = false;
  bool soundHeld_ = false;     // the loop paused the sound while in the background
  bool heapReleased_ = false;  // after the first frame
#ifdef __EMSCRIPTEN__
  std::unique_ptr<FrameClock> browserClock_;  // between the browser's calls of the loop
  BrowserTilt browserTilt_;
  bool calibratedOnce_ = false;  // the first reading has been looked at
#endif
};

}  // namespace engine
