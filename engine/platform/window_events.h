#pragma once
// Turns the window's SDL events into the game's input, one event at a time,
// so that tests can feed it events they build themselves.
//
//   mouse buttons, motion     pointer down / move / up, y flipped to point up
//                             (SDL's mouse events made from touches are
//                             dropped: the touches themselves arrive)
//   a double click            also a double tap where it was clicked
//   fingers                   touches, with finger ids from 2 up (0 and 1 are
//                             the script's) and a tap count of 2 for a second
//                             tap close in time and place to the first
//   keys, pad buttons, stick  the desktop controls (desktop_controls.h)
//   Esc, P, the pad's start   the pause binding ("GameController.PauseGame")
//   [ ]  - =  C               tilt sensitivity, dead zone, and the neutral
//                             tilt set to the accelerometer's reading now;
//                             each change is saved at once
//   R                         the render scale's next setting (auto, 1,
//                             0.85, 0.7, 0.5; render_scale.h), saved at once
//   an accelerometer          the tilt, through the neutral tilt, dead zone
//                             and sensitivity (tilt_preferences.h)
//   focus lost, minimised,    the application pauses; back again, it resumes
//   the page hidden
//   with drag steering on     the primary press held still, then dragged
//                             sideways, steers (drag_steering.h)
//
// What needs the SDL window itself (quitting, full screen, a new size) is
// handed back to the loop as a WindowRequest.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/desktop_controls.h"
#include "engine/input/drag_steering.h"
#include "engine/input/input_state.h"
#include "engine/platform/tilt_preferences.h"

union SDL_Event;

namespace engine {

class Engine;
class InputSystem;

enum class WindowRequest : uint8_t { None, Quit, ToggleFullScreen, Resized };

class WindowEvents {
public:
  // A second tap within this time and distance (a fraction of the screen
  // width) of the first lift makes a double tap, about what phones allow.
  static constexpr uint32_t kDoubleTapMs = 300;
  static constexpr float kDoubleTapReach = 0.1f;
  static constexpr int kFirstFinger = 2;
  static constexpr float kTiltStep = 0.05f;

  // `engine` must have started (the tilt preferences come from its store).
  WindowEvents(Engine& engine, InputSystem& input, std::string pauseBinding);
  ~WindowEvents();
  void setFreeLookBinding(std::string binding) { freeLookBinding_ = std::move(binding); }
  void setViewBinding(std::string binding) { viewBinding_ = std::move(binding); }
  WindowEvents(const WindowEvents&) = delete;
  WindowEvents& operator=(const WindowEvents&) = delete;

  // The window's size in its own coordinates (where mouse events are) and
  // in pixels (the drawable); the screen takes the pixel size.
  void setViewSize(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);

  WindowRequest handle(const SDL_Event& event);

  // Updates from this sensor (an SDL sensor instance id) are accelerometer
  // readings.
  void addAccelerometer(int32_t sensorId);
  // A reading of the device's gravity in g, in its own axes (x toward its
  // right edge, y toward its top, z out of the screen; lying flat face up
  // reads (0, 0, -1)), from a sensor SDL does not have (the browser's).
  void accelerometer(Vec3 gravity);

  // Where the device gives no tilt, a sideways drag steers instead.
  void setDragSteering(bool on);
  bool dragSteering() const { return dragOn_; }
  // The time now, on SDL's millisecond clock: a press held still long
  // enough becomes a drag without an event to say so.
  void advance(uint32_t nowMs);
  // The page (the browser's tab) was hidden or shown again.
  void setPageHidden(bool hidden);

  const TiltPreferences& tilt() const { return tilt_; }
  // Takes up what the game's settings changed since the last call: the
  // tilt's saved values and a calibration asked for.
  void syncTiltSettings();
  DesktopControls& controls() { return controls_; }

private:
  struct Finger {
    int64_t device = 0, finger = 0;
    bool live = false;
  };

  WindowRequest windowEvent(const SDL_Event& e);
  void keyDown(const SDL_Event& e);
  void keyUp(const SDL_Event& e);
  void mouseButton(const SDL_Event& e, bool down);
  void finger(const SDL_Event& e);
  int fingerId(int64_t device, int64_t finger, bool allocate);
  void controllerAdded(int deviceIndex);
  void controllerRemoved(int32_t instanceId);
  void controllerButton(const SDL_Event& e);
  void controllerAxis(const SDL_Event& e);
  void sensor(const SDL_Event& e);
  void pause();
  void freeLook();
  // Calls a bound operation; says once in the log when it does nothing here.
  void callBinding(const std::string& binding, bool& warned, const char* what);
  void tiltChanged(const char* what, float value);
  void calibrate();
  void stepRenderScale();
  Vec2 pixelAt(float windowX, float windowY) const;
  // The primary press through the drag steering: where the game sees it.
  void dragPress(Vec2 at, uint32_t ms);
  Vec2 dragMove(Vec2 to, uint32_t ms);
  DragSteering::Lift dragLift(Vec2 at);
  void updatePaused();

  Engine& engine_;
  InputSystem& input_;
  std::string pauseBinding_;
  bool pauseWarned_ = false;
  std::string freeLookBinding_;
  bool freeLookWarned_ = false;
  std::string viewBinding_;
  bool viewWarned_ = false;
  TiltPreferences tilt_;
  uint64_t tiltRevision_ = TiltPreferences::revision();
  DesktopControls controls_;
  int windowWidth_, windowHeight_, pixelWidth_, pixelHeight_;
  bool focused_ = true, minimised_ = false, pageHidden_ = false;
  bool dragOn_ = false;
  DragSteering drag_;
  int dragFinger_ = -1;  // the finger in drag_, or -1 (the mouse's, or none)
  std::array<Finger, InputState::kMaxTouches> fingers_{};
  uint32_t lastTapUpMs_ = 0;
  std::optional<Vec2> lastTapUpAt_;
  std::vector<void*> controllers_;  // SDL_GameController*
  std::vector<int32_t> accelerometers_;
  std::optional<Vec3> lastSensorReading_;
  Vec2 stick_;
};

}  // namespace engine
