// The window's SDL events as the game reads them, fed with events built
// here: no real mouse, keyboard, pad or sensor is needed.
#include "engine/platform/window_events.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_builder.h"
#include "engine/core/type_registry.h"
#include "engine/input/input_system.h"
#include "engine/input/screen.h"
#include "engine/platform/engine.h"
#include "engine/platform/standard_services.h"
#include "engine/render/renderer.h"
#include "engine/storage/key_value_store.h"
#include "../input/swipe_probe.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

// Stands in for the game's pause: counts the calls the window makes.
class PauseProbe : public Component {
public:
  // The registry gets the address of this pointer, which is how a binding such as
  // "PauseProbe.PauseGame" finds its object from text alone. The tests read it without running a
  // frame first, so awake() must have run by the time makeEngine() returns.
  static inline PauseProbe* instance = nullptr;
  int pauses = 0;
  int lastArg = 0;
  void awake() override { instance = this; }
  void onDestroy() override {
    // Only the probe that is still the current one clears the pointer, so the end of an older
    // probe can't wipe out a newer one that has already taken its place.
    if (instance == this) instance = nullptr;
  }
  void PauseGame() { ++pauses; }
  void PauseFor(int n) {
    ++pauses;
    lastArg = n;
  }
};

void registerProbe() {
  // The registry is global and SetUp() runs for each test, so the static's initialiser keeps the
  // registration to once per process.
  static const bool once = [] {
    TypeRegistry::global()
        .add<PauseProbe>("PauseProbe")
        .instance(&PauseProbe::instance)
        .method("PauseGame", &PauseProbe::PauseGame)
        .method("PauseFor", &PauseProbe::PauseFor);
    return true;
  }();
  (void)once;
}

// The defaults make a single left click from a real mouse. A caller passes SDL_TOUCH_MOUSEID as
// `which` to get the copy SDL makes from a touch.
SDL_Event mouseButton(bool down, int x, int y, uint8_t clicks = 1, uint32_t which = 0,
                      uint8_t button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.which = which;
  e.button.button = button;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = clicks;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event mouseMotion(int x, int y, uint32_t which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// Positions are fractions of the window, from 0 to 1 with y down from the top, unlike the mouse's
// window coordinates. The default device is merely one that differs from SDL_MOUSE_TOUCHID, and
// the time in ms is what taps and drags are judged by.
SDL_Event fingerEvent(uint32_t type, SDL_FingerID finger, float x, float y, uint32_t ms = 0, SDL_TouchID device = 5) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.timestamp = ms;
  e.tfinger.touchId = device;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event key(bool down, SDL_Scancode code, uint16_t mod = KMOD_NONE, uint8_t repeat = 0) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = repeat;
  e.key.keysym.scancode = code;
  e.key.keysym.mod = mod;
  return e;
}

SDL_Event windowEvent(uint8_t what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

SDL_Event padButton(uint8_t button) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERBUTTONDOWN;
  e.cbutton.button = button;
  e.cbutton.state = SDL_PRESSED;
  return e;
}

SDL_Event padAxis(uint8_t axis, float fraction) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.axis = axis;
  // Scales -1..1 to the stick's integer range: 0.6 becomes 19660. The rounding error is far below
  // the tolerance of the tilt tests.
  e.caxis.value = static_cast<int16_t>(std::lround(fraction * 32767.0f));
  return e;
}

// A reading in SDL's terms: the push holding the device up, in m/s^2.
SDL_Event sensorEvent(int32_t which, float x, float y, float z) {
  // The arguments are in units of g, so a device at rest has a vector of length 1. SDL's signs are
  // the reverse of the game's: -0.5 on x here is read as +0.5 by the game.
  SDL_Event e{};
  e.type = SDL_SENSORUPDATE;
  e.sensor.which = which;
  e.sensor.data[0] = x * SDL_STANDARD_GRAVITY;
  e.sensor.data[1] = y * SDL_STANDARD_GRAVITY;
  e.sensor.data[2] = z * SDL_STANDARD_GRAVITY;
  return e;
}

// An engine with the standard services and a scene holding the pause probe,
// and the window's translation in front of it. The window is 360 x 640 in
// its own coordinates and 720 x 1280 pixels, as on a high-density display.
class WindowEventsTest : public ::testing::Test {
protected:
  void SetUp() override {
    registerProbe();
    content_ = fs::temp_directory_path() / ("window-events-" + std::to_string(::getpid()));
    fs::create_directories(content_);
    makeEngine("PauseProbe.PauseGame");
  }
  void TearDown() override {
    // The translation holds references to the engine and its input system, so it goes first. The
    // screen size is static and outlives the engine, so it is put back for whichever test runs
    // next.
    events_.reset();
    engine_.reset();
    Screen::setSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
    fs::remove_all(content_);
  }

  // Also called by tests that need another binding or a fresh start, so it first takes down what
  // is there, in the same order as TearDown(). With the store in memory, each engine begins with
  // the default preferences and nothing carries over from the one before.
  void makeEngine(const std::string& pauseBinding) {
    events_.reset();
    engine_.reset();
    EngineOptions options;
    options.contentDir = content_;
    options.memoryStore = true;
    engine_ = std::make_unique<Engine>(options);
    addStandardServices(*engine_);
    engine_->start();
    // Several tests look for messages in the log, which needs its lines kept.
    engine_->log().setCapture(true);
    Scene& scene = engine_->newScene();
    scene.createObject("Game")->addComponent<PauseProbe>();
    input_ = engine_->service<InputSystem>();
    events_ = std::make_unique<WindowEvents>(*engine_, *input_, pauseBinding);
    // Two pixels to each window unit, so a test that mixes up the two sizes gets visibly wrong
    // positions.
    events_->setViewSize(360, 640, 720, 1280);
  }

  WindowRequest send(const SDL_Event& e) { return events_->handle(e); }
  // Runs one frame and hands back a reference, not a copy: check the result before calling frame()
  // again. Events sent beforehand show up in the state this frame produces.
  const InputState& frame() {
    engine_->frame(1.0 / 60);
    return input_->state();
  }
  // The first touch seen over `frames` frames with a tap count of 2, if any.
  std::optional<Touch> doubleTapWithin(int frames) {
    // A double tap made from a key, a button or a click may be spread over several frames, hence
    // the search. Looking only at touches that have just begun picks out the moment of the second
    // tap, and the touch is returned as a copy that survives later frames.
    for (int i = 0; i < frames; ++i) {
      const InputState& s = frame();
      for (int t = 0; t < s.touchCount(); ++t)
        if (s.touch(t).tapCount == 2 && s.touch(t).phase == TouchPhase::Began) return s.touch(t);
    }
    return std::nullopt;
  }

  fs::path content_;
  std::unique_ptr<Engine> engine_;
  // Borrowed from the engine, and stale once the engine is reset until makeEngine() fetches it
  // again.
  InputSystem* input_ = nullptr;
  // Declared after the engine so that it is also destroyed before it if the members go by default
  // order.
  std::unique_ptr<WindowEvents> events_;
};

TEST_F(WindowEventsTest, AMouseDragIsAPressMovesAndAReleaseInPixelsWithYUp) {
  send(mouseButton(true, 100, 40));
  const InputState& pressed = frame();
  EXPECT_TRUE(pressed.buttonDown(0));
  // Twice the window's coordinates; row 40 from the top is row 1279 - 80 from the bottom.
  EXPECT_EQ(pressed.pointerPosition(), (Vec2{200.0f, 1199.0f}));

  // With the button still down, a move changes the position but is no new press. Row 60 gives 1279
  // - 120 = 1159.
  send(mouseMotion(110, 60));
  const InputState& moved = frame();
  EXPECT_TRUE(moved.button(0));
  EXPECT_FALSE(moved.buttonDown(0));
  EXPECT_EQ(moved.pointerPosition(), (Vec2{220.0f, 1159.0f}));

  send(mouseButton(false, 110, 60));
  const InputState& released = frame();
  EXPECT_TRUE(released.buttonUp(0));
  EXPECT_FALSE(released.button(0));

  // The right button is button 1 and leaves button 0 alone. The window's last row, 639, gives 1279
  // - 1278 = 1, not 0, because one window row covers two pixel rows.
  send(mouseButton(true, 0, 639, 1, 0, SDL_BUTTON_RIGHT));
  const InputState& right = frame();
  EXPECT_TRUE(right.buttonDown(1));
  EXPECT_FALSE(right.button(0));
  EXPECT_EQ(right.pointerPosition(), (Vec2{0.0f, 1.0f}));
}

TEST_F(WindowEventsTest, MouseEventsMadeFromTouchesAreDropped) {
  // SDL can report one finger both as a touch and as a mouse. Taking both would press twice, so
  // neither the press nor the move may leave a trace, and the pointer stays at its initial
  // position.
  send(mouseButton(true, 100, 40, 1, SDL_TOUCH_MOUSEID));
  send(mouseMotion(120, 40, SDL_TOUCH_MOUSEID));
  const InputState& s = frame();
  EXPECT_FALSE(s.button(0));
  EXPECT_EQ(s.pointerPosition(), (Vec2{}));
  // And touches SDL makes from the mouse: the mouse events are the real ones.
  send(fingerEvent(SDL_FINGERDOWN, 0, 0.5f, 0.5f, 0, SDL_MOUSE_TOUCHID));
  EXPECT_EQ(frame().touchCount(), 0);
}

TEST_F(WindowEventsTest, FingersBecomeTouchesWithSmallIdsClearOfTheScriptsOnes) {
  // x is 0.25 * 720 = 180, and y is turned over: (1 - 0.75) * 1280 = 320. SDL's finger ids can be
  // large and arbitrary, so they are mapped to a small range that starts at kFirstFinger.
  send(fingerEvent(SDL_FINGERDOWN, 987654321, 0.25f, 0.75f));
  const InputState& one = frame();
  ASSERT_EQ(one.touchCount(), 1);
  EXPECT_EQ(one.touch(0).fingerId, WindowEvents::kFirstFinger);
  EXPECT_EQ(one.touch(0).position, (Vec2{180.0f, 320.0f}));
  EXPECT_TRUE(one.buttonDown(0));  // the first finger drives the pointer

  send(fingerEvent(SDL_FINGERDOWN, 42, 0.5f, 0.5f));
  send(fingerEvent(SDL_FINGERMOTION, 987654321, 0.5f, 0.75f));
  const InputState& two = frame();
  ASSERT_EQ(two.touchCount(), 2);
  EXPECT_EQ(two.touch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(two.touch(0).position, (Vec2{360.0f, 320.0f}));
  EXPECT_EQ(two.touch(1).fingerId, WindowEvents::kFirstFinger + 1);

  // The lifted finger is still listed for one frame, as Ended, so that the game can see it go.
  send(fingerEvent(SDL_FINGERUP, 987654321, 0.5f, 0.75f));
  const InputState& lifted = frame();
  EXPECT_EQ(lifted.touch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(lifted.buttonUp(0));

  // A new finger takes the lowest id free again.
  send(fingerEvent(SDL_FINGERDOWN, 7, 0.9f, 0.9f, 5000));
  const InputState& again = frame();
  ASSERT_EQ(again.touchCount(), 2);
  // Finger 42 is still down and has moved up to index 0 in the list, so the new finger is at index
  // 1 although its id is the lower one. Ids, not indices, identify a finger.
  EXPECT_EQ(again.touch(1).fingerId, WindowEvents::kFirstFinger);
}

struct TapCase {
  const char* name;
  // Counted from the lift of the first tap to the press of the second, not from press to press.
  uint32_t gapMs;
  float secondX;
  int tapCount;
};

class SecondTap : public WindowEventsTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(SecondTap, IsADoubleTapOnlyWhenQuickAndClose) {
  const TapCase& c = GetParam();
  // The second tap comes under another SDL finger id, as a new touch does, so the two can be
  // matched only by time and place. For "QuickAndClose" the lift is at 1050 ms and the next press
  // at 1250 ms, 0.02 * 720 = 14.4 pixels away.
  send(fingerEvent(SDL_FINGERDOWN, 1001, 0.5f, 0.5f, 1000));
  frame();
  send(fingerEvent(SDL_FINGERUP, 1001, 0.5f, 0.5f, 1050));
  frame();
  send(fingerEvent(SDL_FINGERDOWN, 1002, c.secondX, 0.5f, 1050 + c.gapMs));
  const InputState& s = frame();
  ASSERT_EQ(s.touchCount(), 1);
  EXPECT_EQ(s.touch(0).tapCount, c.tapCount);
}

// The time limit is inclusive: a gap of exactly kDoubleTapMs still counts. "TooFar" is quick
// enough but 0.3 of the width away, 216 pixels, so being quick is not sufficient by itself.
INSTANTIATE_TEST_SUITE_P(Taps, SecondTap,
                         ::testing::Values(TapCase{"QuickAndClose", 200, 0.52f, 2},
                                           TapCase{"RightAtTheLimit", WindowEvents::kDoubleTapMs, 0.5f, 2},
                                           TapCase{"TooSlow", 500, 0.5f, 1}, TapCase{"TooFar", 100, 0.8f, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The input state's hash in each of the next frames after `act`.
std::vector<uint64_t> hashesAfter(Engine& engine, InputSystem& input, const std::function<void()>& act) {
  act();
  std::vector<uint64_t> hashes;
  // Ten frames, the same number as the key's loop in the test below. The two lists are compared
  // whole, so the counts must be changed together.
  for (int i = 0; i < 10; ++i) {
    engine.frame(1.0 / 60);
    hashes.push_back(input.state().hash());
  }
  return hashes;
}

struct ArrowCase {
  SDL_Scancode key;
  SwipeMotion motion;
};

TEST_F(WindowEventsTest, AnArrowKeySwipesThroughThePointerExactlyAsTheConsoleDoes) {
  for (const ArrowCase c :
       {ArrowCase{SDL_SCANCODE_UP, SwipeMotion::Up}, ArrowCase{SDL_SCANCODE_DOWN, SwipeMotion::Down},
        ArrowCase{SDL_SCANCODE_LEFT, SwipeMotion::Left}, ArrowCase{SDL_SCANCODE_RIGHT, SwipeMotion::Right}}) {
    // A new engine for each direction and again for the console's run, so that both hash lists
    // start from the same state. Anything left from an earlier swipe would make them differ.
    makeEngine("PauseProbe.PauseGame");
    bool pressed = false;
    std::vector<uint64_t> byKey;
    send(key(true, c.key));
    send(key(true, c.key, KMOD_NONE, 1));  // held: the platform repeats it
    for (int i = 0; i < 10; ++i) {
      const InputState& s = frame();
      // Without this check two runs in which nothing happened would also match.
      pressed = pressed || s.buttonDown(0);
      byKey.push_back(s.hash());
    }
    send(key(false, c.key));
    EXPECT_TRUE(pressed);

    makeEngine("PauseProbe.PauseGame");
    const std::vector<uint64_t> byConsole = hashesAfter(*engine_, *input_, [&] { input_->script().swipe(c.motion); });
    EXPECT_EQ(byKey, byConsole) << "key " << SDL_GetScancodeName(c.key);
  }
}

struct TiltCase {
  const char* name;
  std::vector<SDL_Event> events;
  float x;  // the accelerometer's x the game reads afterwards
};

class Tilt : public WindowEventsTest, public ::testing::WithParamInterface<TiltCase> {};

TEST_P(Tilt, KeysAndTheStickTiltThroughTheDeadZoneAndSensitivity) {
  // All events go in before the single frame, so the reading shows their combined effect and not a
  // sequence.
  for (const SDL_Event& e : GetParam().events) send(e);
  const Vec3 a = frame().acceleration();
  EXPECT_NEAR(a.x, GetParam().x, 1e-5f);
  EXPECT_NEAR(sqrLength(a), 1.0f, 1e-5f);  // a reading of gravity keeps its length
}

// Beyond the dead zone the expected x is (input - dead zone) / (1 - dead zone) * sensitivity, with
// defaults of 0.2 and 0.7. The stick at 0.6 gives 0.4 / 0.8 * 0.7 = 0.35. Two presses of = widen
// the dead zone to 0.3, giving 0.3 / 0.7 * 0.7 = 0.3. A held key counts as 1, and a change of
// sensitivity acts on a key that is already down.
INSTANTIATE_TEST_SUITE_P(
    Inputs, Tilt,
    ::testing::Values(
        TiltCase{"AHeld", {key(true, SDL_SCANCODE_A)}, -0.7f}, TiltCase{"DHeld", {key(true, SDL_SCANCODE_D)}, 0.7f},
        TiltCase{"BothCancel", {key(true, SDL_SCANCODE_A), key(true, SDL_SCANCODE_D)}, 0.0f},
        TiltCase{"Released", {key(true, SDL_SCANCODE_D), key(false, SDL_SCANCODE_D)}, 0.0f},
        TiltCase{"StickInsideTheDeadZone", {padAxis(SDL_CONTROLLER_AXIS_LEFTX, 0.15f)}, 0.0f},
        TiltCase{"StickBeyondIt", {padAxis(SDL_CONTROLLER_AXIS_LEFTX, 0.6f)}, 0.35f},
        TiltCase{
            "AWiderDeadZone",
            {key(true, SDL_SCANCODE_EQUALS), key(true, SDL_SCANCODE_EQUALS), padAxis(SDL_CONTROLLER_AXIS_LEFTX, 0.6f)},
            0.3f},
        TiltCase{"MoreSensitive", {key(true, SDL_SCANCODE_RIGHTBRACKET), key(true, SDL_SCANCODE_D)}, 0.75f},
        TiltCase{"LessSensitiveWhileHeld", {key(true, SDL_SCANCODE_D), key(true, SDL_SCANCODE_LEFTBRACKET)}, 0.65f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowEventsTest, TiltSettingsChangedInTheWindowAreSavedAndReadByTheNextWindow) {
  // One press is one step of 0.05: sensitivity goes from 0.7 to 0.75 and the dead zone from 0.2 to
  // 0.15. The second window shares the store and takes both values up in its constructor, without
  // any sync call.
  send(key(true, SDL_SCANCODE_RIGHTBRACKET));
  send(key(true, SDL_SCANCODE_MINUS));
  EXPECT_TRUE(engine_->log().contains("tilt: dead zone 0.15"));
  const TiltPreferences stored = TiltPreferences::load(engine_->store());
  EXPECT_FLOAT_EQ(stored.settings.sensitivity, 0.75f);
  EXPECT_FLOAT_EQ(stored.settings.deadZone, 0.15f);
  WindowEvents next(*engine_, *input_, "");
  EXPECT_FLOAT_EQ(next.controls().settings().sensitivity, 0.75f);
  EXPECT_FLOAT_EQ(next.controls().settings().deadZone, 0.15f);
}

TEST_F(WindowEventsTest, REachPressStepsTheRenderScaleAndSavesIt) {
  RenderScale& scale = engine_->service<Renderer>()->scale();
  // A fixed starting point, since the expected factor depends on where the steps begin. From kAuto
  // two presses lead to 0.85; the repeat in between must not count as a third.
  scale.setSetting(RenderScale::kAuto);
  send(key(true, SDL_SCANCODE_R));
  send(key(true, SDL_SCANCODE_R, KMOD_NONE, 1));  // held
  send(key(false, SDL_SCANCODE_R));
  send(key(true, SDL_SCANCODE_R));
  EXPECT_FLOAT_EQ(scale.factor(), 0.85f);
  EXPECT_EQ(engine_->store().getString(RenderScale::kStoreKey), "0.85");
  EXPECT_TRUE(engine_->log().contains("render scale: 0.85"));
}

TEST_F(WindowEventsTest, TiltSettingsChangedByTheGameAreTakenUpBeforeTheNextFrame) {
  // Stands for the game's side: it changes the store directly, without going through the window.
  // The window reads the store again only after announceChange(), so the first sync must leave the
  // sensitivity at 0.7. The second brings 0.7 + 0.2 = 0.9 and 0.2 - 0.1 = 0.1.
  TiltPreferences changed = TiltPreferences::load(engine_->store());
  changed.adjustSensitivity(0.2f);
  changed.adjustDeadZone(-0.1f);
  ASSERT_TRUE(changed.save(engine_->store()));
  events_->syncTiltSettings();
  EXPECT_FLOAT_EQ(events_->controls().settings().sensitivity, 0.7f) << "not announced: not read";
  TiltPreferences::announceChange();
  events_->syncTiltSettings();
  EXPECT_FLOAT_EQ(events_->controls().settings().sensitivity, 0.9f);
  EXPECT_FLOAT_EQ(events_->controls().settings().deadZone, 0.1f);
}

TEST_F(WindowEventsTest, ACalibrationAskedForByTheGameTakesTheAccelerometersTilt) {
  events_->addAccelerometer(7);
  send(sensorEvent(7, -0.5f, 0.0f, std::sqrt(0.75f)));  // held tilted
  // The request is made on the class, not on an object, so it would outlast this test if nobody
  // took it. The sync must consume it, or the neutral would be set anew at each later sync.
  TiltPreferences::requestCalibration();
  events_->syncTiltSettings();
  EXPECT_NEAR(frame().acceleration().x, 0.0f, 1e-4f) << "the held tilt is now level";
  EXPECT_FALSE(TiltPreferences::takeCalibrationRequest()) << "asked once, made once";
}

TEST_F(WindowEventsTest, AnAccelerometerTiltsAndCRecalibratesItsNeutral) {
  events_->addAccelerometer(7);
  // Lying flat face up, SDL reads the table's push on +z: no tilt.
  send(sensorEvent(7, 0.0f, 0.0f, 1.0f));
  EXPECT_NEAR(frame().acceleration().x, 0.0f, 1e-5f);
  // Right edge 30 degrees down; the dead zone and sensitivity apply as for the stick.
  send(sensorEvent(7, -0.5f, 0.0f, std::sqrt(0.75f)));
  // Half a g along x is the sine of 30 degrees. The result is 0.3 / 0.8 * 0.7 = 0.2625.
  EXPECT_NEAR(frame().acceleration().x, (0.5f - 0.2f) / 0.8f * 0.7f, 1e-4f);
  // Another sensor (a gyroscope) is not read as tilt.
  send(sensorEvent(8, -1.0f, 0.0f, 0.0f));
  EXPECT_NEAR(frame().acceleration().x, (0.5f - 0.2f) / 0.8f * 0.7f, 1e-4f);

  // Held this way on purpose: C makes it the neutral tilt, which is saved.
  send(key(true, SDL_SCANCODE_C));
  const Vec3 level = frame().acceleration();
  EXPECT_NEAR(level.x, 0.0f, 1e-4f);
  EXPECT_NEAR(level.z, -1.0f, 1e-4f);
  const Vec3 neutral = TiltPreferences::load(engine_->store()).neutral;
  EXPECT_NEAR(neutral.x, 0.5f, 1e-4f);
  EXPECT_NEAR(neutral.z, -std::sqrt(0.75f), 1e-4f);
  // From there, tipping further right tilts right again.
  send(sensorEvent(7, -1.0f, 0.0f, 0.0f));
  EXPECT_GT(frame().acceleration().x, 0.2f);
}

// With no reading there is nothing to calibrate to, so the key only logs. No neutral may be
// written, or a later run would load one that nobody chose.
TEST_F(WindowEventsTest, CWithoutAnAccelerometerChangesNothing) {
  send(key(true, SDL_SCANCODE_C));
  EXPECT_TRUE(engine_->log().contains("no accelerometer"));
  EXPECT_FALSE(engine_->store().hasKey(TiltPreferences::kNeutralKey));
}

struct DoubleTapCase {
  const char* name;
  std::vector<SDL_Event> events;
  bool doubleTap;
};

class DoubleTap : public WindowEventsTest, public ::testing::WithParamInterface<DoubleTapCase> {};

TEST_P(DoubleTap, ComesFromSpaceThePadAndADoubleClick) {
  for (const SDL_Event& e : GetParam().events) send(e);
  EXPECT_EQ(doubleTapWithin(6).has_value(), GetParam().doubleTap);
}

// A double click is recognised by SDL's click count of 2 on the press, and only for the left
// button. Space and the pad's south button have no position or count of their own, and one press
// of either makes the whole double tap.
INSTANTIATE_TEST_SUITE_P(
    Inputs, DoubleTap,
    ::testing::Values(
        DoubleTapCase{"Space", {key(true, SDL_SCANCODE_SPACE)}, true},
        DoubleTapCase{"PadSouth", {padButton(SDL_CONTROLLER_BUTTON_A)}, true},
        DoubleTapCase{
            "DoubleClick", {mouseButton(true, 50, 50), mouseButton(false, 50, 50), mouseButton(true, 50, 50, 2)}, true},
        DoubleTapCase{"SingleClick", {mouseButton(true, 50, 50), mouseButton(false, 50, 50)}, false},
        DoubleTapCase{"RightDoubleClick", {mouseButton(true, 50, 50, 2, 0, SDL_BUTTON_RIGHT)}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowEventsTest, ADoubleClickTapsWhereItClicked) {
  // No first click is sent: the count of 2 in this one event is enough. The tap must land at the
  // converted click position, the same (200, 1199) as in the drag test.
  send(mouseButton(true, 100, 40, 2));
  const auto tap = doubleTapWithin(4);
  ASSERT_TRUE(tap);
  EXPECT_EQ(tap->position, (Vec2{200.0f, 1199.0f}));
}

TEST_F(WindowEventsTest, EscPAndThePadsStartCallThePauseBindingOncePerPress) {
  send(key(true, SDL_SCANCODE_ESCAPE));
  send(key(true, SDL_SCANCODE_ESCAPE, KMOD_NONE, 1));  // held
  send(key(false, SDL_SCANCODE_ESCAPE));
  send(key(true, SDL_SCANCODE_P));
  send(padButton(SDL_CONTROLLER_BUTTON_START));
  // Esc, P and Start make three; the repeat and the release add nothing. No frame is run, so the
  // binding is called while the event is being handled.
  EXPECT_EQ(PauseProbe::instance->pauses, 3);
}

TEST_F(WindowEventsTest, APauseBindingWithAnArgumentPassesIt) {
  // The text in the brackets is converted to the method's int parameter.
  makeEngine("PauseProbe.PauseFor(4)");
  send(key(true, SDL_SCANCODE_P));
  EXPECT_EQ(PauseProbe::instance->pauses, 1);
  EXPECT_EQ(PauseProbe::instance->lastArg, 4);
}

TEST_F(WindowEventsTest, APauseBindingThatNamesNothingIsLoggedOnceAndDoesNothing) {
  // Among the cases are an unknown type, an unknown method and an argument that is no number. Each
  // gets its own engine, so the count of log lines starts at zero.
  for (const char* binding : {"Nothing.PauseGame", "PauseProbe.Explode", "", "PauseProbe.PauseFor(x)"}) {
    makeEngine(binding);
    send(key(true, SDL_SCANCODE_ESCAPE));
    send(key(false, SDL_SCANCODE_ESCAPE));
    send(key(true, SDL_SCANCODE_ESCAPE));
    int said = 0;
    // Adds one for each line that begins with "pause:". Esc is pressed twice, so a count of 1
    // shows that the second press stays silent.
    for (const std::string& line : engine_->log().lines()) said += line.rfind("pause:", 0) == 0;
    EXPECT_EQ(said, 1) << binding;
    EXPECT_EQ(PauseProbe::instance->pauses, 0) << binding;
  }
}

TEST_F(WindowEventsTest, LosingFocusOrMinimisingPausesTheApplicationUntilBothAreBack) {
  struct Step {
    uint8_t event;
    bool paused;
  };
  // Focus and minimising are tracked separately, and either one holds the application. After
  // minimising and losing focus, getting the focus back is not enough; only the restore that
  // follows lets it run again.
  for (const Step s : {Step{SDL_WINDOWEVENT_FOCUS_LOST, true}, Step{SDL_WINDOWEVENT_FOCUS_GAINED, false},
                       Step{SDL_WINDOWEVENT_MINIMIZED, true}, Step{SDL_WINDOWEVENT_FOCUS_LOST, true},
                       Step{SDL_WINDOWEVENT_FOCUS_GAINED, true}, Step{SDL_WINDOWEVENT_RESTORED, false}}) {
    EXPECT_EQ(send(windowEvent(s.event)), WindowRequest::None);
    EXPECT_EQ(engine_->applicationPaused(), s.paused) << int(s.event);
  }
}

TEST_F(WindowEventsTest, AHiddenPageHoldsTheApplicationWhateverTheFocusDoes) {
  // The hidden page is a further hold, apart from focus and minimising, and only
  // setPageHidden(false) lifts it.
  events_->setPageHidden(true);
  EXPECT_TRUE(engine_->applicationPaused());
  send(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  EXPECT_TRUE(engine_->applicationPaused()) << "focus on a hidden tab is no return";
  events_->setPageHidden(false);
  EXPECT_FALSE(engine_->applicationPaused());
}

TEST_F(WindowEventsTest, AReadingFromOutsideSdlTiltsAndCalibratesAsTheSensorsDo) {
  // This entry takes the game's own signs, so tilting right is +0.5 here where the SDL sensor test
  // sends -0.5. It needs no addAccelerometer() first, and calibration uses its reading just the
  // same.
  events_->accelerometer({0.5f, 0.0f, -std::sqrt(0.75f)});
  EXPECT_NEAR(frame().acceleration().x, (0.5f - 0.2f) / 0.8f * 0.7f, 1e-4f);
  TiltPreferences::requestCalibration();
  events_->syncTiltSettings();
  EXPECT_NEAR(frame().acceleration().x, 0.0f, 1e-4f);
  EXPECT_NEAR(TiltPreferences::load(engine_->store()).neutral.x, 0.5f, 1e-4f);
}

// With drag steering on, a finger held still and then slid sideways steers
// and gives the game no swipe; a flick is still a swipe and a tap a tap.
TEST_F(WindowEventsTest, DragSteeringSteersAHeldFingerAndLeavesSwipesAndTapsAlone) {
  auto* probe = engine_->scene()->createObject("Swipes")->addComponent<input_test::SwipeProbe>();
  events_->setDragSteering(true);
  const float fullSteerX = 0.7f;  // the default sensitivity

  // Held 200 ms, then a fifth of the screen to the right: two thirds of a full steer.
  send(fingerEvent(SDL_FINGERDOWN, 1, 0.5f, 0.5f, 1000));
  const Vec2 pressedAt = frame().pointerPosition();
  // A finger that keeps still sends no events, so the clock has to be moved on for the hold to be
  // noticed: 1200 - 1000 = 200 ms. A slide after that counts as steering, not as a swipe.
  events_->advance(1200);
  frame();
  send(fingerEvent(SDL_FINGERMOTION, 1, 0.7f, 0.45f, 1250));
  const InputState& steered = frame();
  // The slide is 0.7 - 0.5 = 0.2 of the width and a full steer takes 0.3, so x is 0.2 / 0.3 * 0.7,
  // about 0.467. The dead zone plays no part here.
  EXPECT_NEAR(steered.acceleration().x, 0.2f / 0.3f * fullSteerX, 1e-4f);
  EXPECT_EQ(steered.pointerPosition(), pressedAt) << "the game's pointer stands still through a drag";
  send(fingerEvent(SDL_FINGERUP, 1, 0.7f, 0.45f, 1300));
  EXPECT_TRUE(frame().buttonUp(0));
  EXPECT_TRUE(probe->seen.empty()) << "a drag is no swipe, not even at its lift";

  // A tap just after the lift, where it lifted, is a first tap, not a double.
  send(fingerEvent(SDL_FINGERDOWN, 2, 0.7f, 0.45f, 1400));
  ASSERT_EQ(frame().touchCount(), 1);
  EXPECT_EQ(input_->state().touch(0).tapCount, 1);
  send(fingerEvent(SDL_FINGERUP, 2, 0.7f, 0.45f, 1450));
  frame();

  // A flick to the right, in 20 ms, is a swipe; the steer stays where it was.
  send(fingerEvent(SDL_FINGERDOWN, 3, 0.5f, 0.5f, 3000));
  frame();
  send(fingerEvent(SDL_FINGERMOTION, 3, 0.7f, 0.5f, 3020));
  const InputState& flicked = frame();
  // Exactly one swipe in total, so neither the drag nor the tap before it was taken for one.
  ASSERT_EQ(probe->seen.size(), 1u);
  EXPECT_EQ(probe->seen[0].direction, input_test::Seen::Right);
  EXPECT_NEAR(flicked.acceleration().x, 0.2f / 0.3f * fullSteerX, 1e-4f);
}

TEST_F(WindowEventsTest, WithoutDragSteeringAHeldFingerSlidSidewaysIsASwipe) {
  auto* probe = engine_->scene()->createObject("Swipes")->addComponent<input_test::SwipeProbe>();
  send(fingerEvent(SDL_FINGERDOWN, 1, 0.5f, 0.5f, 1000));
  frame();
  // Held for 500 ms, longer than in the drag test, and still a swipe, because the hold matters
  // only when drag steering is on. The acceleration must equal kAtRest exactly, since nothing has
  // steered.
  events_->advance(1500);
  send(fingerEvent(SDL_FINGERMOTION, 1, 0.7f, 0.5f, 1600));
  const InputState& s = frame();
  ASSERT_EQ(probe->seen.size(), 1u);
  EXPECT_EQ(probe->seen[0].direction, input_test::Seen::Right);
  EXPECT_EQ(s.acceleration(), InputState::kAtRest);
}

TEST_F(WindowEventsTest, WhatNeedsTheWindowGoesBackToTheLoop) {
  // handle() can't close, resize or switch the window itself, so its return value tells the loop
  // what to do. Return asks for full screen only together with Alt; by itself it asks for nothing.
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_EQ(send(quit), WindowRequest::Quit);
  EXPECT_EQ(send(windowEvent(SDL_WINDOWEVENT_CLOSE)), WindowRequest::Quit);
  EXPECT_EQ(send(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED)), WindowRequest::Resized);
  EXPECT_EQ(send(key(true, SDL_SCANCODE_F11)), WindowRequest::ToggleFullScreen);
  EXPECT_EQ(send(key(true, SDL_SCANCODE_RETURN, KMOD_LALT)), WindowRequest::ToggleFullScreen);
  EXPECT_EQ(send(key(true, SDL_SCANCODE_RETURN)), WindowRequest::None);
  EXPECT_EQ(send(key(true, SDL_SCANCODE_F11, KMOD_NONE, 1)), WindowRequest::None);  // held: no flicker
}

TEST_F(WindowEventsTest, TheScreenTakesThePixelSize) {
  // Of the two sizes the game sees only the second, in pixels; the first serves to scale mouse
  // positions.
  events_->setViewSize(400, 300, 800, 600);
  EXPECT_EQ(Screen::width(), 800);
  EXPECT_EQ(Screen::height(), 600);
}

}  // namespace
