/*
 * Sorts SDL events by type and turns them into raw input, desktop control calls, calls of bound
 * methods, or a request for the window's loop. Sizes, sensor ids, page visibility and the time
 * arrive through separate calls; positions map correctly only once setViewSize has been told of a
 * new size. Mouse and fingers share one drag, which may change a position before it is submitted.
 * The last raw sensor reading is kept, so changed tilt settings apply without waiting for the
 * sensor. During a replay, pauses from the window and bound calls are held back.
 */
#include "engine/platform/window_events.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/value_path.h"
#include "engine/core/value_text.h"
#include "engine/input/input_system.h"
#include "engine/input/screen.h"
#include "engine/platform/engine.h"
#include "engine/render/renderer.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {

// Key presses and releases both go through this table, so a key added here reaches the controls in
// both directions. An empty result on a press lets keyDown try its own shortcuts.
std::optional<ControlKey> controlKey(SDL_Scancode code) {
  // Scan codes are places on the keyboard, so W A S D stay under the left
  // hand on any layout.
  switch (code) {
    case SDL_SCANCODE_LEFT: return ControlKey::Left;
    case SDL_SCANCODE_RIGHT: return ControlKey::Right;
    case SDL_SCANCODE_UP: return ControlKey::Up;
    case SDL_SCANCODE_DOWN: return ControlKey::Down;
    case SDL_SCANCODE_W: return ControlKey::W;
    case SDL_SCANCODE_A: return ControlKey::A;
    case SDL_SCANCODE_S: return ControlKey::S;
    case SDL_SCANCODE_D: return ControlKey::D;
    case SDL_SCANCODE_SPACE: return ControlKey::Space;
    default: return std::nullopt;
  }
}

// Buttons outside this table give nothing and are ignored by controllerButton, which looks for the
// start button before asking here.
std::optional<PadButton> padButton(uint8_t button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DPadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DPadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DPadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DPadRight;
    case SDL_CONTROLLER_BUTTON_A: return PadButton::South;
    default: return std::nullopt;
  }
}

// SDL's buttons are 1 left, 2 middle, 3 right; the game's 0 primary, 1
// right, 2 middle.
int gameButton(uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    // Side buttons have no number in the game; mouseButton drops the event on -1.
    default: return -1;
  }
}

// The 16-bit range is lopsided: -32768 / 32767 is slightly below -1, so the clamp brings it back
// to exactly -1.
float stickAxis(int16_t value) { return std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f); }

}  // namespace

// Members are built in the order the header declares them, so tilt_ is loaded before controls_
// copies or reads its settings. Window and pixel sizes start equal, which makes the scale in
// pixelAt 1 until setViewSize is called.
WindowEvents::WindowEvents(Engine& engine, InputSystem& input, std::string pauseBinding)
    : engine_(engine),
      input_(input),
      pauseBinding_(std::move(pauseBinding)),
      tilt_(TiltPreferences::load(engine.store())),
      controls_(input, tilt_.settings),
      windowWidth_(Screen::width()),
      windowHeight_(Screen::height()),
      pixelWidth_(Screen::width()),
      pixelHeight_(Screen::height()) {}

WindowEvents::~WindowEvents() {
  for (void* c : controllers_) SDL_GameControllerClose(static_cast<SDL_GameController*>(c));
}

// Sizes are held at 1 or more because pixelAt divides by the window's size, and a window can
// report 0.
void WindowEvents::setViewSize(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
  windowWidth_ = std::max(windowWidth, 1);
  windowHeight_ = std::max(windowHeight, 1);
  pixelWidth_ = std::max(pixelWidth, 1);
  pixelHeight_ = std::max(pixelHeight, 1);
  Screen::setSize(pixelWidth_, pixelHeight_);
}

void WindowEvents::addAccelerometer(int32_t sensorId) { accelerometers_.push_back(sensorId); }

WindowRequest WindowEvents::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT: return WindowRequest::Quit;
    case SDL_WINDOWEVENT: return windowEvent(e);
    case SDL_KEYDOWN:
      // Alt+Enter and F11 need the window; everything else is input.
      if (e.key.repeat == 0 && (e.key.keysym.scancode == SDL_SCANCODE_F11 ||
                                (e.key.keysym.scancode == SDL_SCANCODE_RETURN && (e.key.keysym.mod & KMOD_ALT))))
        return WindowRequest::ToggleFullScreen;
      keyDown(e);
      break;
    case SDL_KEYUP: keyUp(e); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: mouseButton(e, e.type == SDL_MOUSEBUTTONDOWN); break;
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      Vec2 at = pixelAt(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      // With dragFinger_ below zero, a drag in progress belongs to the mouse. While a finger owns
      // it, mouse motion passes through unchanged.
      if (dragOn_ && dragFinger_ < 0) at = dragMove(at, e.motion.timestamp);
      input_.submit(RawEvent::pointerMove(at));
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: finger(e); break;
    case SDL_CONTROLLERDEVICEADDED: controllerAdded(e.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: controllerRemoved(e.cdevice.which); break;
    case SDL_CONTROLLERBUTTONDOWN: controllerButton(e); break;
    case SDL_CONTROLLERAXISMOTION: controllerAxis(e); break;
    case SDL_SENSORUPDATE: sensor(e); break;
    default: break;
  }
  return WindowRequest::None;
}

WindowRequest WindowEvents::windowEvent(const SDL_Event& e) {
  switch (e.window.event) {
    case SDL_WINDOWEVENT_CLOSE: return WindowRequest::Quit;
    // The size is not taken here: the loop gets the request, and the new size comes back through
    // setViewSize.
    case SDL_WINDOWEVENT_SIZE_CHANGED: return WindowRequest::Resized;
    case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
    case SDL_WINDOWEVENT_MINIMIZED: minimised_ = true; break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED: minimised_ = false; break;
    default: return WindowRequest::None;
  }
  // Reached only by the cases that changed a flag; the others have returned already.
  updatePaused();
  return WindowRequest::None;
}

void WindowEvents::updatePaused() {
  // A replay plays the recorded focus changes, not this window's.
  const bool paused = !focused_ || minimised_ || pageHidden_;
  // Comparing with the engine's state lets only real changes through, so losing focus and then
  // being minimised pauses, and is recorded, once.
  if (input_.replaying() || paused == engine_.applicationPaused()) return;
  engine_.setApplicationPaused(paused);
  input_.recordAction(InputRecording::ActionKind::AppPause, paused ? "on" : "off");
}

void WindowEvents::keyDown(const SDL_Event& e) {
  const SDL_Scancode code = e.key.keysym.scancode;
  // The movement keys are taken before the repeat test below, which guards the shortcuts: a held
  // bracket key moves the sensitivity by one step, not by a step for every repeat.
  if (auto key = controlKey(code)) {
    controls_.keyDown(*key);  // it drops the platform's repeats itself
    return;
  }
  if (e.key.repeat) return;
  switch (code) {
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_P: return pause();
    case SDL_SCANCODE_LEFTBRACKET:
      tilt_.adjustSensitivity(-kTiltStep);
      return tiltChanged("sensitivity", tilt_.settings.sensitivity);
    case SDL_SCANCODE_RIGHTBRACKET:
      tilt_.adjustSensitivity(kTiltStep);
      return tiltChanged("sensitivity", tilt_.settings.sensitivity);
    case SDL_SCANCODE_MINUS: tilt_.adjustDeadZone(-kTiltStep); return tiltChanged("dead zone", tilt_.settings.deadZone);
    case SDL_SCANCODE_EQUALS: tilt_.adjustDeadZone(kTiltStep); return tiltChanged("dead zone", tilt_.settings.deadZone);
    case SDL_SCANCODE_C: return calibrate();
    case SDL_SCANCODE_F: return freeLook();
    case SDL_SCANCODE_V:
      // An unset binding is skipped quietly, so a game without camera views gets no log line from
      // this key.
      if (!viewBinding_.empty()) callBinding(viewBinding_, viewWarned_, "camera view");
      return;
    case SDL_SCANCODE_R: return stepRenderScale();
    default: return;
  }
}

void WindowEvents::keyUp(const SDL_Event& e) {
  if (auto key = controlKey(e.key.keysym.scancode)) controls_.keyUp(*key);
}

// Finds the button and position, lets the drag see the primary button, then submits the pointer
// event. The drag comes first because on a lift it decides where the game sees the release.
void WindowEvents::mouseButton(const SDL_Event& e, bool down) {
  // Touches arrive as finger events; SDL's copies of them as a mouse would
  // press the pointer a second time.
  if (e.button.which == SDL_TOUCH_MOUSEID) return;
  const int button = gameButton(e.button.button);
  if (button < 0) return;
  Vec2 at = pixelAt(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
  bool dragged = false;
  // A press starts a drag only when none is held, so a mouse click cannot take over a finger's
  // drag.
  if (dragOn_ && button == 0 && down && !drag_.pressed()) dragPress(at, e.button.timestamp);
  else if (dragOn_ && button == 0 && !down && dragFinger_ < 0) {
    const DragSteering::Lift lift = dragLift(at);
    at = lift.at;
    dragged = lift.wasDrag;
  }
  input_.submit(down ? RawEvent::pointerDown(at, button) : RawEvent::pointerUp(at, button));
  // SDL counts clicks on the press, so the double tap goes out with the second press. A third
  // quick click counts 3 and adds no further one.
  if (down && button == 0 && e.button.clicks == 2 && !dragged) input_.script().doubleTap(at);
}

// Switching either way forgets a press in progress along with its owner. Repeating the current
// setting leaves a running drag alone and writes nothing to the log.
void WindowEvents::setDragSteering(bool on) {
  if (on == dragOn_) return;
  dragOn_ = on;
  drag_ = DragSteering{};
  dragFinger_ = -1;
  engine_.log().write(on ? "steering: drag sideways (no tilt here)" : "steering: tilt");
}

// To be called regularly by the loop, since a finger held still sends no events. The drag keeps
// time in seconds, so 1500 ms goes in as 1.5.
void WindowEvents::advance(uint32_t nowMs) {
  if (!dragOn_ || !drag_.pressed()) return;
  drag_.advance(nowMs / 1000.0);
}

void WindowEvents::setPageHidden(bool hidden) {
  pageHidden_ = hidden;
  updatePaused();
}

void WindowEvents::dragPress(Vec2 at, uint32_t ms) {
  // A press on a button or a panel is the interface's, never a drag.
  const UiSystem* ui = engine_.service<UiSystem>();
  // The screen's width goes along with the press, and the last argument tells the drag whether the
  // interface claims it; without a UI service it is false.
  drag_.press(at, ms / 1000.0, static_cast<float>(pixelWidth_), ui && ui->takesPressAt(at));
}

Vec2 WindowEvents::dragMove(Vec2 to, uint32_t ms) {
  if (!drag_.pressed()) return to;
  const float before = drag_.steer();
  const Vec2 shown = drag_.move(to, ms / 1000.0);
  // A changed steer value is submitted as a tilt reading, ahead of the move that the caller
  // submits with the returned position. An unchanged value sends nothing.
  if (drag_.steer() != before) input_.submit(RawEvent::accelerometer(drag_.reading(tilt_.settings)));
  return shown;
}

// Clears the owner before lifting, so the drag is free for the mouse or another finger.
DragSteering::Lift WindowEvents::dragLift(Vec2 at) {
  dragFinger_ = -1;
  return drag_.lift(at);
}

// Example: a 360 x 640 window drawn at 720 x 1280 has a scale of 2, so the window's point (100, 0)
// becomes (200, 1279), on the top row.
Vec2 WindowEvents::pixelAt(float windowX, float windowY) const {
  const float sx = static_cast<float>(pixelWidth_) / static_cast<float>(windowWidth_);
  const float sy = static_cast<float>(pixelHeight_) / static_cast<float>(windowHeight_);
  // The window counts rows from the top, the game from the bottom.
  return {windowX * sx, static_cast<float>(pixelHeight_ - 1) - windowY * sy};
}

// Looks for a live slot holding this device and finger together, as two devices may use the same
// finger number. The id is the slot's index plus kFirstFinger: slot 0 is finger 2. It returns -1
// for an unknown finger, or when every slot is taken.
int WindowEvents::fingerId(int64_t device, int64_t finger, bool allocate) {
  for (size_t i = 0; i < fingers_.size(); ++i)
    if (fingers_[i].live && fingers_[i].device == device && fingers_[i].finger == finger)
      return kFirstFinger + static_cast<int>(i);
  if (!allocate) return -1;
  // The lowest free id, so ids stay small and a lifted finger's id is used again.
  for (size_t i = 0; i < fingers_.size(); ++i) {
    if (fingers_[i].live) continue;
    fingers_[i] = {device, finger, true};
    return kFirstFinger + static_cast<int>(i);
  }
  return -1;  // more fingers than the game follows
}

void WindowEvents::finger(const SDL_Event& e) {
  const SDL_TouchFingerEvent& f = e.tfinger;
  if (f.touchId == SDL_MOUSE_TOUCHID) return;  // SDL's touches made from the mouse
  // Only a press may claim a slot. A finger that found none stays unknown, so its later motion and
  // lift are dropped as well.
  const int id = fingerId(f.touchId, f.fingerId, e.type == SDL_FINGERDOWN);
  if (id < 0) return;
  // Finger positions are fractions of the window, from its top left.
  const Vec2 at{f.x * static_cast<float>(pixelWidth_), (1.0f - f.y) * static_cast<float>(pixelHeight_)};
  if (e.type == SDL_FINGERMOTION) {
    const Vec2 shown = dragOn_ && id == dragFinger_ ? dragMove(at, f.timestamp) : at;
    return input_.submit(RawEvent::touchMove(id, shown));
  }
  if (e.type == SDL_FINGERDOWN) {
    // The first finger down owns the drag until it lifts; further fingers remain plain touches.
    if (dragOn_ && !drag_.pressed()) {
      dragPress(at, f.timestamp);
      dragFinger_ = id;
    }
    // Distances are compared squared, which spares a root. On a screen 720 pixels wide the reach
    // is 72, so the limit is 5184. A lift at 1000 ms followed by a press at 1250 ms is within the
    // 300 ms allowed.
    const float reach = kDoubleTapReach * static_cast<float>(pixelWidth_);
    const bool second =
        lastTapUpAt_ && f.timestamp - lastTapUpMs_ <= kDoubleTapMs && sqrLength(at - *lastTapUpAt_) <= reach * reach;
    input_.submit(RawEvent::touchDown(id, at, second ? 2 : 1));
    if (second) lastTapUpAt_.reset();  // a third tap starts over
    return;
  }
  // Frees the slot for the next finger; id keeps its value, so the touch's end still goes out
  // under the right number.
  fingers_[static_cast<size_t>(id - kFirstFinger)].live = false;
  if (dragOn_ && id == dragFinger_) {
    const DragSteering::Lift lift = dragLift(at);
    input_.submit(RawEvent::touchUp(id, lift.at));
    if (lift.wasDrag) return;  // a drag is no tap: the next one starts afresh
  } else {
    input_.submit(RawEvent::touchUp(id, at));
  }
  lastTapUpMs_ = f.timestamp;
  lastTapUpAt_ = at;
}

void WindowEvents::controllerAdded(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) {
    engine_.log().write(std::string("a game controller could not be opened: ") + SDL_GetError());
    return;
  }
  // SDL reports a pad attached at start once more as the first events arrive.
  for (void* c : controllers_)
    if (c == pad) {
      // Opening an open pad again returns the same pointer and raises SDL's count of users; this
      // close takes that one back, leaving the first open in force.
      SDL_GameControllerClose(pad);
      return;
    }
  controllers_.push_back(pad);
}

// SDL names a removed pad by instance id, not by the device index used when it was added, so each
// open pad is asked for its own id.
void WindowEvents::controllerRemoved(int32_t instanceId) {
  for (auto it = controllers_.begin(); it != controllers_.end(); ++it) {
    auto* pad = static_cast<SDL_GameController*>(*it);
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) != instanceId) continue;
    SDL_GameControllerClose(pad);
    controllers_.erase(it);
    break;
  }
  // A stick that went away with its pad must not leave the phone tilted.
  stick_ = {};
  controls_.leftStick(stick_);
}

void WindowEvents::controllerButton(const SDL_Event& e) {
  if (e.cbutton.button == SDL_CONTROLLER_BUTTON_START) return pause();
  if (auto b = padButton(e.cbutton.button)) controls_.padButtonDown(*b);
}

// An event carries one axis, so stick_ remembers the other and both are passed on together.
void WindowEvents::controllerAxis(const SDL_Event& e) {
  // SDL's stick y grows toward the player; the tilt's grows away from them.
  if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stick_.x = stickAxis(e.caxis.value);
  else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stick_.y = -stickAxis(e.caxis.value);
  else return;
  controls_.leftStick(stick_);
}

void WindowEvents::sensor(const SDL_Event& e) {
  // Other sensors, such as a gyroscope, send the same event type; readings from ids not registered
  // through addAccelerometer are ignored.
  if (std::find(accelerometers_.begin(), accelerometers_.end(), e.sensor.which) == accelerometers_.end()) return;
  // SDL reads the push that holds the device up, in m/s^2 (lying flat face
  // up: +z); the game reads gravity in g (lying flat: -z), so a phone with
  // its right edge down reads a positive x.
  accelerometer({-e.sensor.data[0] / SDL_STANDARD_GRAVITY, -e.sensor.data[1] / SDL_STANDARD_GRAVITY,
                 -e.sensor.data[2] / SDL_STANDARD_GRAVITY});
}

void WindowEvents::accelerometer(Vec3 gravity) {
  // The raw reading is stored before the neutral tilt and settings are applied, because
  // calibration and changed settings both start again from it.
  lastSensorReading_ = gravity;
  input_.submit(RawEvent::accelerometer(tilt_.reading(gravity)));
}

void WindowEvents::pause() { callBinding(pauseBinding_, pauseWarned_, "pause"); }

void WindowEvents::freeLook() {
  if (!freeLookBinding_.empty()) callBinding(freeLookBinding_, freeLookWarned_, "free look");
}

// Parses the binding, finds its method in the current scene and calls it; a step that fails skips
// those after it. The lookup is repeated at every press, so the binding follows a change of scene.
// Just a call that succeeded is recorded.
void WindowEvents::callBinding(const std::string& bound, bool& warned, const char* what) {
  if (input_.replaying()) return;  // the recording holds the presses of the session replayed
  std::string why;
  auto binding = ValuePath::parseBinding(bound, why);
  std::optional<MethodRef> method;
  if (binding) method = ValuePath::resolveMethod(binding->path, engine_.scene(), why);
  std::optional<std::string> result;
  if (method && method->call(binding->arg, result, why)) {
    input_.recordAction(InputRecording::ActionKind::Call,
                        binding->arg.empty() ? binding->path : binding->path + " " + binding->arg);
    return;
  }
  // Said once: a scene without it (a menu) meets every press of the key.
  if (warned) return;
  warned = true;
  engine_.log().write(std::string(what) + ": \"" + bound + "\" does nothing here: " + why);
}

void WindowEvents::syncTiltSettings() {
  if (TiltPreferences::takeCalibrationRequest()) calibrate();
  // Reloading waits for a new revision, so this can be called often without reading the store each
  // time.
  if (tiltRevision_ == TiltPreferences::revision()) return;
  tiltRevision_ = TiltPreferences::revision();
  tilt_ = TiltPreferences::load(engine_.store());
  controls_.setSettings(tilt_.settings);
  if (lastSensorReading_) input_.submit(RawEvent::accelerometer(tilt_.reading(*lastSensorReading_)));
}

// Puts a changed setting into force for the desktop controls and the sensor's tilt before saving
// it. If the save fails, the new value still holds for this session.
void WindowEvents::tiltChanged(const char* what, float value) {
  controls_.setSettings(tilt_.settings);
  if (lastSensorReading_) input_.submit(RawEvent::accelerometer(tilt_.reading(*lastSensorReading_)));
  if (!tilt_.save(engine_.store())) engine_.log().write("tilt: the settings could not be saved");
  engine_.log().write(std::string("tilt: ") + what + " " + ValueText::formatFloat(value));
}

void WindowEvents::stepRenderScale() {
  Renderer* renderer = engine_.service<Renderer>();
  if (!renderer) return;
  RenderScale& scale = renderer->scale();
  scale.setSetting(RenderScale::nextSetting(scale.setting()));
  const std::string text = RenderScale::settingText(scale.setting());
  KeyValueStore& store = engine_.store();
  // The flush is tried only if the value was stored; a failure of either is logged, while the new
  // scale stays in use.
  if (!store.setString(RenderScale::kStoreKey, text) || !store.flush())
    engine_.log().write("render scale: the setting could not be saved");
  engine_.log().write("render scale: " + text);
}

void WindowEvents::calibrate() {
  if (!lastSensorReading_) {
    engine_.log().write("tilt: no accelerometer to take the neutral tilt from");
    return;
  }
  // The limit is on the squared length, so it means 0.1 g: a reading of (0.05, 0, -0.05) gives
  // 0.005 and leaves the neutral tilt as it was.
  if (sqrLength(*lastSensorReading_) < 0.01f) return;  // falling: no direction to keep
  // Only the direction is kept, at length 1, so shaking during calibration does not change the
  // neutral tilt's size.
  tilt_.neutral = normalized(*lastSensorReading_);
  input_.submit(RawEvent::accelerometer(tilt_.reading(*lastSensorReading_)));
  if (!tilt_.save(engine_.store())) engine_.log().write("tilt: the settings could not be saved");
  engine_.log().write("tilt: neutral " + ValueText::formatVec3(tilt_.neutral));
}

}  // namespace engine
