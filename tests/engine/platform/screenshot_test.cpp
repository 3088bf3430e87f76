// Pictures of the game: the console's `screenshot` in a headless run, and
// the window loop's own ways of stopping. GL runs off screen here.
#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/engine_service.h"
#include "engine/input/input_system.h"
#include "engine/input/screen.h"
#include "engine/platform/application.h"
#include "engine/platform/console.h"
#include "engine/platform/engine.h"
#include "engine/platform/internal/frame_clock.h"
#include "engine/platform/screenshot.h"
#include "engine/platform/standard_services.h"
#include "engine/platform/window_commands.h"
#include "engine/platform/window_host.h"
#include "engine/audio/audio_listener.h"
#include "engine/platform/window_loop.h"
#include "engine/render/renderer.h"
#include "engine/storage/key_value_store.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

// Draws a green lower half once its drawing is switched on, as the
// renderer does only after enableGraphics().
class GreenFloor : public EngineService {
public:
  // Set by the fixture once the host has a window with graphics; until then draw() makes no GL
  // call.
  bool enabled = false;
  // Counts calls that draw nothing too, so tests compare it with an earlier value.
  int draws = 0;
  void draw() override {
    ++draws;
    if (!enabled) return;
    glEnable(GL_SCISSOR_TEST);
    // GL counts rows from the bottom, so a box that starts at 0 and is half as high covers the
    // lower half: rows 0 to 79 of 160.
    glScissor(0, 0, Screen::width(), Screen::height() / 2);
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Left on, the scissor box would also clip whatever is cleared or drawn next.
    glDisable(GL_SCISSOR_TEST);
  }
};

struct Png {
  uint32_t width = 0, height = 0;
};

// The size a PNG file says it has (its IHDR chunk), or nothing if it is not one.
std::optional<Png> readPngSize(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string head(24, '\0');
  // The 24 bytes are the 8-byte signature, the chunk's length, its name at 12, the width at 16 and
  // the height at 20. A shorter file fails the read.
  if (!in.read(head.data(), 24) || head.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || head.compare(12, 4, "IHDR") != 0)
    return std::nullopt;
  auto be = [&](int at) {
    uint32_t v = 0;
    // PNG numbers have their highest byte first. The cast to an unsigned byte keeps values from
    // 128 up from turning negative and spoiling the bits already read.
    for (int i = 0; i < 4; ++i) v = (v << 8) | static_cast<uint8_t>(head[at + i]);
    return v;
  };
  return Png{be(16), be(20)};
}

// Runs an engine with the standard services and GreenFloor but without a window, which host_ opens
// when a test needs one. TearDown resets the engine while host_ is still alive, so the services
// are destroyed before the window.
class ScreenshotTest : public ::testing::Test {
protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("screenshot-test-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    EngineOptions options;
    options.contentDir = dir_;
    options.memoryStore = true;
    engine_ = std::make_unique<Engine>(options);
    addStandardServices(*engine_);
    floor_ = &engine_->addService(std::make_unique<GreenFloor>());
    engine_->start();
    engine_->newScene();
    // Has to be registered before a test opens the window, or the floor would stay switched off.
    host_.onGraphicsReady([this](Window&) { floor_->enabled = true; });
  }
  void TearDown() override {
    engine_.reset();
    // The screen's size is shared by the whole process and would otherwise carry over into the
    // next test.
    Screen::setSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
    fs::remove_all(dir_);
  }

  fs::path dir_;
  std::unique_ptr<Engine> engine_;
  GreenFloor* floor_ = nullptr;
  WindowHost host_;
};

TEST_F(ScreenshotTest, TheConsoleTakesAPictureOfTheScreensSizeWithoutAWindow) {
  // There is no window to take a size from, so the picture has to follow this one.
  Screen::setSize(90, 160);
  std::ostringstream out, err;
  Console console(*engine_, out, err, 1.0 / 60);
  addWindowCommands(console, host_);
  // Adding the commands opens nothing; the window comes with the first screenshot.
  ASSERT_EQ(host_.current(), nullptr);
  ASSERT_EQ(console.execute("screenshot " + (dir_ / "shot.png").string()), Console::Result::Ok) << err.str();
  const auto png = readPngSize(dir_ / "shot.png");
  ASSERT_TRUE(png);
  EXPECT_EQ(png->width, 90u);
  EXPECT_EQ(png->height, 160u);
  ASSERT_NE(host_.current(), nullptr);
  EXPECT_TRUE(host_.current()->offscreen());

  // What was saved is what the services drew just then: black above, the floor below.
  const std::vector<uint8_t> px = host_.current()->readPixels();
  // Four bytes to a pixel with the top row first, so byte 1 is the green of the top left pixel.
  EXPECT_EQ(px[1], 0);
  // The green of the first pixel in the bottom row: 159 rows of 90 pixels, times 4, plus 1, is
  // byte 57241.
  EXPECT_EQ(px[(159u * 90u) * 4u + 1], 255);

  // The same window serves the next picture.
  Window* first = host_.current();
  ASSERT_EQ(console.execute("screenshot " + (dir_ / "again.png").string()), Console::Result::Ok) << err.str();
  EXPECT_EQ(host_.current(), first);
  EXPECT_TRUE(fs::exists(dir_ / "again.png"));
}

TEST_F(ScreenshotTest, TheConsoleSaysWhyNoPictureWasSaved) {
  std::ostringstream out, err;
  Console console(*engine_, out, err, 1.0 / 60);
  addWindowCommands(console, host_);
  EXPECT_EQ(console.execute("screenshot"), Console::Result::Failed);
  EXPECT_NE(err.str().find("screenshot needs a file name"), std::string::npos) << err.str();
  // Emptied so that the next search cannot find the first command's message.
  err.str("");
  // The folders in this path do not exist, and the command does not create them.
  EXPECT_EQ(console.execute("screenshot " + (dir_ / "no" / "such" / "folder.png").string()), Console::Result::Failed);
  EXPECT_NE(err.str().find("could not be written"), std::string::npos) << err.str();
}

TEST_F(ScreenshotTest, CaptureDrawsWithoutRunningAFrame) {
  std::string why;
  Window* w = host_.window(&why);
  ASSERT_NE(w, nullptr) << why;
  const int64_t frames = engine_->time().frameCount();
  const int draws = floor_->draws;
  ASSERT_TRUE(Screenshot::capture(*engine_, *w, dir_ / "now.png", &why)) << why;
  // One draw and no new frame: taking a picture must not move the game on.
  EXPECT_EQ(floor_->draws, draws + 1);
  EXPECT_EQ(engine_->time().frameCount(), frames);
}

// Adds a hidden window of a fixed size, which the loop tests drive one pass at a time or through
// run().
class WindowLoopTest : public ScreenshotTest {
protected:
  Window& window() {
    std::string why;
    WindowOptions options;
    options.hidden = true;
    options.width = 120;
    options.height = 200;
    Window* w = host_.open(options, &why);
    EXPECT_NE(w, nullptr) << why;
    return *w;
  }
};

TEST_F(WindowLoopTest, SetsTheScreenToTheWindowAndStopsAfterItsSeconds) {
  Window& w = window();
  WindowLoopOptions options;
  options.fixedDt = 1.0 / 60;
  options.seconds = 0.5;
  WindowLoop loop(*engine_, w, options);
  // The constructor already sets the screen's size; no frame has run yet.
  EXPECT_EQ(Screen::width(), 120);
  EXPECT_EQ(Screen::height(), 200);
  loop.run();
  // Half a second at sixty frames a second is 30 frames, and at 0.02 s a physics step it is 25
  // steps.
  EXPECT_EQ(engine_->time().frameCount(), 30);
  EXPECT_EQ(engine_->time().fixedStepCount(), 25);
}

// The window takes up the render scale the store holds; one that does not
// read back (an older build's, a hand-edited store) is auto.
TEST_F(WindowLoopTest, TheRenderScaleIsTheStoresSettingOrAuto) {
  Renderer& renderer = *engine_->service<Renderer>();
  Window& w = window();
  struct Case {
    const char* stored;
    int setting;
  };
  for (const Case c : {Case{"0.7", 2}, Case{"auto", RenderScale::kAuto}, Case{"0.3", RenderScale::kAuto},
                       Case{"", RenderScale::kAuto}}) {
    engine_->store().setString(RenderScale::kStoreKey, c.stored);
    // The setting is read as the loop is built, with no pass needed, so each case gets a loop of
    // its own.
    WindowLoop loop(*engine_, w);
    EXPECT_EQ(renderer.scale().setting(), c.setting) << '"' << c.stored << '"';
  }
}

TEST_F(WindowLoopTest, AClosedWindowStopsItBeforeTheNextFrame) {
  WindowLoop loop(*engine_, window());
  EXPECT_TRUE(loop.pass(1.0 / 60));
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // SDL returns 1 when the event is queued, 0 when a filter drops it and a negative number on an
  // error.
  ASSERT_EQ(SDL_PushEvent(&quit), 1) << SDL_GetError();
  // Events are handled ahead of the frame, so this pass ends before running one and the count
  // stays at 1.
  EXPECT_FALSE(loop.pass(1.0 / 60));
  EXPECT_EQ(engine_->time().frameCount(), 1);
}

TEST_F(WindowLoopTest, TheGameQuittingStopsItAfterThatFrame) {
  WindowLoop loop(*engine_, window());
  Application::quit();
  // Unlike a closed window, a request by the game is looked at after the frame: the pass says
  // stop, yet its frame has run.
  EXPECT_FALSE(loop.pass(1.0 / 60));
  EXPECT_EQ(engine_->time().frameCount(), 1);
}

TEST_F(WindowLoopTest, EventsReachTheGameInTheFrameThatFollows) {
  WindowLoop loop(*engine_, window());
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_D;
  ASSERT_EQ(SDL_PushEvent(&key), 1) << SDL_GetError();
  ASSERT_TRUE(loop.pass(1.0 / 60));
  // The D key steers as a tilt of 0.7 to the right. The value is there after a single pass, so the
  // event was handled before that pass ran its frame.
  EXPECT_NEAR(engine_->service<InputSystem>()->state().acceleration().x, 0.7f, 1e-6f);
}

TEST_F(WindowLoopTest, InTheBackgroundNoFrameRunsAndTheSoundHolds) {
  WindowLoop loop(*engine_, window());
  ASSERT_TRUE(loop.pass(1.0 / 60));
  SDL_Event lost{};
  lost.type = SDL_WINDOWEVENT;
  lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  ASSERT_EQ(SDL_PushEvent(&lost), 1) << SDL_GetError();
  const int draws = floor_->draws;
  // A pass without focus still returns true: the loop goes on and draws, but game time stands
  // still.
  ASSERT_TRUE(loop.pass(1.0 / 60));
  ASSERT_TRUE(loop.pass(1.0 / 60));
  EXPECT_TRUE(engine_->applicationPaused());
  // Still the one frame from before the focus was lost.
  EXPECT_EQ(engine_->time().frameCount(), 1);
  EXPECT_EQ(floor_->draws, draws + 2) << "the last picture stays up";
  EXPECT_TRUE(AudioListener::pause());

  SDL_Event gained{};
  gained.type = SDL_WINDOWEVENT;
  gained.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  ASSERT_EQ(SDL_PushEvent(&gained), 1) << SDL_GetError();
  ASSERT_TRUE(loop.pass(1.0 / 60));
  // The first pass after the focus returns runs a frame again, and the sound is released with it.
  EXPECT_EQ(engine_->time().frameCount(), 2);
  EXPECT_FALSE(AudioListener::pause());
}

TEST_F(WindowLoopTest, ALongFrameIsCutToTheClocksLimit) {
  WindowLoop loop(*engine_, window());
  ASSERT_TRUE(loop.pass(3.0));
  // Three seconds go in, but the game sees only the longest step the clock allows, as it would
  // after a stall.
  EXPECT_DOUBLE_EQ(engine_->time().unscaledDeltaTime(), FrameClock::kMaxFrameDt);
}

TEST_F(WindowLoopTest, AResizedWindowResizesTheScreen) {
  Window& w = window();
  WindowLoop loop(*engine_, w);
  // The size is changed behind the loop's back through SDL; the next pass has to notice it and
  // pass it on to Screen.
  SDL_SetWindowSize(static_cast<SDL_Window*>(w.nativeHandle()), 150, 100);
  ASSERT_TRUE(loop.pass(1.0 / 60));
  EXPECT_EQ(Screen::width(), w.width());
  EXPECT_EQ(Screen::height(), w.height());
  // Comparing with the window alone would also hold if the resize had done nothing, so the new
  // width is checked by its number.
  EXPECT_EQ(Screen::width(), 150);
}

}  // namespace
