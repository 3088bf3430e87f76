#include "engine/platform/window_loop.h"

#include "engine/audio/audio_listener.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <utility>

#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/input/tilt_status.h"
#include "engine/platform/application.h"
#include "engine/platform/engine.h"
#include "engine/platform/internal/frame_clock.h"
#include "engine/platform/process_heap.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "engine/storage/key_value_store.h"

namespace engine {

namespace {

InputSystem& inputOf(Engine& engine) {
  InputSystem* input = engine.service<InputSystem>();
  // The standard services always have one; a loop without input is a bug.
  if (!input) throw std::logic_error("the window loop needs the engine's input service");
  return *input;
}

// While minimised nothing is shown and swapping may not wait for the
// display: wait for events instead of spinning.
constexpr int kMinimisedWaitMs = 100;
#ifndef __EMSCRIPTEN__
// The fastest the loop runs, well above any display's refresh rate (the
// browser paces its own).
constexpr double kMinFrameSeconds = 1.0 / 250.0;
#endif

}  // namespace

WindowLoop::WindowLoop(Engine& engine, Window& window, WindowLoopOptions options)
    : engine_(engine),
      window_(window),
      options_(std::move(options)),
      events_(engine, inputOf(engine), options_.pauseBinding) {
  events_.setFreeLookBinding(options_.freeLookBinding);
  events_.setViewBinding(options_.viewBinding);
  // Pads attached already arrive as "device added" events once these start.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    engine_.log().write(std::string("no game controllers: ") + SDL_GetError());
  openSensors();
  updateViewSize();
  loadRenderScale();
#ifdef __EMSCRIPTEN__
  emscripten_set_visibilitychange_callback(
      this, false,
      [](int type, const EmscriptenVisibilityChangeEvent* e, void* self) { return pageVisibility(type, e, self); });
#endif
}

WindowLoop::~WindowLoop() {
#ifdef __EMSCRIPTEN__
  emscripten_set_visibilitychange_callback(nullptr, false, nullptr);
#endif
  for (void* s : sensors_) SDL_SensorClose(static_cast<SDL_Sensor*>(s));
}

void WindowLoop::openSensors() {
  if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return;  // no sensors on this machine
  for (int i = 0; i < SDL_NumSensors(); ++i) {
    if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
    if (SDL_Sensor* s = SDL_SensorOpen(i)) {
      sensors_.push_back(s);
      events_.addAccelerometer(SDL_SensorGetInstanceID(s));
    }
  }
}

// The player's render scale, "auto" where none was saved or it does not
// read back (a store from an older build).
void WindowLoop::loadRenderScale() {
  Renderer* renderer = engine_.service<Renderer>();
  if (!renderer) return;
  const KeyValueStore& store = engine_.store();
  std::optional<int> setting;
  if (store.hasKey(RenderScale::kStoreKey))
    setting = RenderScale::parseSetting(store.getString(RenderScale::kStoreKey));
  renderer->scale().setSetting(setting.value_or(RenderScale::kAuto));
}

// Frames held in the background say nothing about the drawing's cost.
void WindowLoop::timeFrame(double busySeconds) {
  Renderer* renderer = engine_.service<Renderer>();
  if (!renderer || engine_.applicationPaused()) return;
  if (!renderer->scale().frameTook(busySeconds)) return;
  // Written in place: play takes nothing from the heap, and a step's text
  // fits a short string's own room.
  char line[48];
  std::snprintf(line, sizeof line, "render scale: %s (auto)",
                RenderScale::settingText(renderer->scale().step()).c_str());
  engine_.log().write(line);
}

void WindowLoop::updateViewSize() {
  int w = 0, h = 0;
  SDL_GetWindowSize(static_cast<SDL_Window*>(window_.nativeHandle()), &w, &h);
  events_.setViewSize(w, h, window_.width(), window_.height());
}

#ifdef __EMSCRIPTEN__
// The browser runs no frame for a hidden page, so the pause and the
// silence come here, at once: the sound would play on in the background.
int WindowLoop::pageVisibility(int, const void* event, void* self) {
  auto* loop = static_cast<WindowLoop*>(self);
  loop->events_.setPageHidden(static_cast<const EmscriptenVisibilityChangeEvent*>(event)->hidden);
  if (loop->engine_.applicationPaused()) loop->holdSound(true);
  return 0;
}

void WindowLoop::readBrowserTilt() {
  const BrowserTilt::News news = browserTilt_.poll();
  if (news.stateChanged && news.state != BrowserTilt::State::Waiting) {
    const bool drag = news.state == BrowserTilt::State::Missing;
    events_.setDragSteering(drag);
    TiltStatus::set(drag ? TiltStatus::Steering::Drag : TiltStatus::Steering::Tilt, news.why);
  }
  if (!news.reading) return;
  events_.accelerometer(news.reading->gravity());
  // A phone is held tipped up to play, far from the flat a desktop's level
  // is: tilting it sideways would barely steer. Until the player has
  // calibrated (the settings' "calibrate level"), the way it is held at
  // the first reading is level.
  if (!calibratedOnce_ && !engine_.store().hasKey(TiltPreferences::kNeutralKey)) TiltPreferences::requestCalibration();
  calibratedOnce_ = true;
}

// The browser calls the loop once an animation frame; the page is never
// held up and the display paces the frames.
void WindowLoop::run() {
  const uint64_t frequency = SDL_GetPerformanceFrequency();
  browserClock_ = std::make_unique<FrameClock>(frequency, SDL_GetPerformanceCounter());
  emscripten_set_main_loop_arg(
      [](void* self) {
        auto* loop = static_cast<WindowLoop*>(self);
        const double measured = loop->browserClock_->tick(SDL_GetPerformanceCounter());
        if (!loop->pass(loop->options_.fixedDt.value_or(measured))) emscripten_cancel_main_loop();
        // The page's loading text stays up until the first picture is.
        static bool shown = false;
        if (!std::exchange(shown, true))
          EM_ASM({
            if (Module.runnerShown) Module.runnerShown();
          });
      },
      this, 0, true);
}
#else
void WindowLoop::run() {
  const uint64_t frequency = SDL_GetPerformanceFrequency();
  FrameClock clock(frequency, SDL_GetPerformanceCounter());
  for (;;) {
    const uint64_t began = SDL_GetPerformanceCounter();
    const double measured = clock.tick(began);
    if (!pass(options_.fixedDt.value_or(measured))) break;
    // Where the display does not hold the swap back (no vsync: a virtual
    // display, a driver that ignores it) the loop would spin as fast as it
    // can; it rests instead, which leaves the frame time to the clock.
    // The player's frame-rate cap rests the loop the same way.
    const int cap = Application::frameRateCap();
    const double least = cap > 0 ? std::max(1.0 / cap, kMinFrameSeconds) : kMinFrameSeconds;
    const double spent = FrameClock::frameSeconds(began, SDL_GetPerformanceCounter(), frequency);
    timeFrame(spent);
    if (spent < least) SDL_Delay(static_cast<uint32_t>((least - spent) * 1000.0));
  }
}
#endif

bool WindowLoop::pass(double dt) {
  if (engine_.applicationPaused() &&
      (SDL_GetWindowFlags(static_cast<SDL_Window*>(window_.nativeHandle())) & SDL_WINDOW_MINIMIZED))
    SDL_WaitEventTimeout(nullptr, kMinimisedWaitMs);
  if (!pumpEvents()) return false;
#ifdef __EMSCRIPTEN__
  readBrowserTilt();
#endif
  events_.advance(SDL_GetTicks());
  events_.syncTiltSettings();
  window_.makeCurrent();
  // A replay plays its recorded stays in the background as frames: the
  // recording goes on after them.
  if (engine_.applicationPaused() && !inputOf(engine_).replaying()) {
    // In the background the game stands still, as a phone app does: no
    // frame runs, the sound holds and the last picture stays up.
    holdSound(true);
    engine_.draw();
  } else {
    holdSound(false);
    engine_.frame(std::clamp(dt, 0.0, FrameClock::kMaxFrameDt));
  }
  window_.swap();
  // The first frame drew the renderer's warm-up; what it and the load freed
  // goes back to the system before play.
  if (!heapReleased_) ProcessHeap::releaseFreePages();
  heapReleased_ = true;
  return !engine_.fatalError() && !Application::quitRequested() && !timeIsUp();
}

void WindowLoop::holdSound(bool held) {
  if (held != soundHeld_) AudioListener::setPause(held);
  soundHeld_ = held;
}

bool WindowLoop::pumpEvents() {
  SDL_Event e;
  bool go = true;
  // Every waiting event is read even after a quit, so none is left for the
  // next loop (a test, a second window).
  while (SDL_PollEvent(&e)) {
    switch (events_.handle(e)) {
      case WindowRequest::Quit: go = false; break;
      case WindowRequest::ToggleFullScreen: toggleFullScreen(); break;
      case WindowRequest::Resized: updateViewSize(); break;
      case WindowRequest::None: break;
    }
  }
  return go;
}

void WindowLoop::toggleFullScreen() {
  auto* w = static_cast<SDL_Window*>(window_.nativeHandle());
  // The desktop's own mode: no change of video mode, the drawable just grows.
  if (SDL_SetWindowFullscreen(w, fullScreen_ ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    engine_.log().write(std::string("full screen: ") + SDL_GetError());
    return;
  }
  fullScreen_ = !fullScreen_;
  updateViewSize();
}

bool WindowLoop::timeIsUp() const {
  if (options_.frames && engine_.time().frameCount() >= *options_.frames) return true;
  if (!options_.seconds) return false;
  const double s = *options_.seconds;
  return engine_.time().frameTime() + 1e-9 >= s || engine_.time().unscaledTime() >= 10 * s;
}

}  // namespace engine
