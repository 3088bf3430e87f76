// runner: the game. With a display it opens a window and plays; headless
// (--headless, or where there is no display) it loads a scene and runs a
// console script, a number of seconds, or a recorded run's input.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "autopilot.h"
#include "autoplay_commands.h"
#include "autoplay_report.h"
#include "command_line.h"
#include "content_locator.h"
#include "frame_stats.h"
#ifdef __EMSCRIPTEN__
#include "web_console.h"
#endif
#include "engine/content/content_error.h"
#include "engine/content/content_identity.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input_recording.h"
#include "engine/input/input_system.h"
#include "engine/input/screen.h"
#include "engine/platform/application.h"
#include "engine/platform/console.h"
#include "engine/platform/engine.h"
#include "engine/platform/input_commands.h"
#include "engine/platform/platform_services.h"
#include "engine/platform/screenshot.h"
#include "engine/platform/session_recorder.h"
#include "engine/platform/session_replay.h"
#include "engine/platform/standard_services.h"
#include "engine/platform/state_hash.h"
#include "engine/platform/ui_commands.h"
#include "engine/render/renderer.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/ui_system.h"
#include "engine/platform/window_commands.h"
#include "engine/platform/window_host.h"
#include "engine/platform/window_loop.h"
#include "game/GameTypes.h"

// The source tree's content and the configured install prefix, for a runner
// run where it was built or installed there.
#ifndef RUNNER_SOURCE_CONTENT_DIR
#define RUNNER_SOURCE_CONTENT_DIR ""
#endif
#ifndef RUNNER_INSTALL_PREFIX
#define RUNNER_INSTALL_PREFIX ""
#endif
#ifndef RUNNER_VERSION
#define RUNNER_VERSION "0"
#endif

namespace {

constexpr int kBadUsage = 2;
// A replay that went another way than the recorded session.
constexpr int kReplayDiffers = 3;
// What Esc, P and the pad's start do in the window.
constexpr const char* kPauseBinding = "UIManager.TogglePanelPause";
#ifdef __EMSCRIPTEN__
constexpr bool kInBrowser = true;
#else
constexpr bool kInBrowser = false;
#endif

// One line about the run that has just ended.
void printSummary(engine::Engine& engine) {
  std::cout << "{\"scene\":\"" << engine.scene()->name() << "\",\"frames\":" << engine.time().frameCount()
            << ",\"steps\":" << engine.time().fixedStepCount() << ",\"seconds\":" << engine.time().frameTime()
            << ",\"hash\":\"" << engine::StateHash::text(engine.scene()) << "\"}\n";
}

int runScript(engine::Engine& engine, engine::InputSystem& input, engine::WindowHost& host, const CommandLine& cl,
              Autopilot& autopilot, AutoplayReport* report) {
  engine::Console console(engine, std::cout, std::cerr, cl.frameDt);
  addAutoplayCommand(console, autopilot, input);
  engine::addInputCommands(console, input);
  engine::addUiCommands(console, *engine.service<engine::UiSystem>(), input);
  engine::addWindowCommands(console, host);
  std::ifstream file;
  std::istream* in = &std::cin;
  if (*cl.script != "-") {
    file.open(*cl.script);
    if (!file) {
      std::cerr << "runner: cannot read the script " << *cl.script << "\n";
      return kBadUsage;
    }
    in = &file;
  }
  if (console.run(*in) == engine::Console::Result::Failed) return kBadUsage;
  // With --autoplay the totals end the output, the run still going included.
  if (report) report->printTotals(autopilot);
  return 0;
}

// Runs for --seconds of game time, or for the length of the replayed run,
// then prints one line about it.
int runFrames(engine::Engine& engine, const CommandLine& cl, int64_t replayFrames, AutoplayReport* report,
              const Autopilot& autopilot) {
  const double seconds = cl.seconds.value_or(0);
  auto more = [&] {
    if (cl.seconds)  // game time may stand still (a paused game): unscaled time bounds the run too
      return engine.time().frameTime() + 1e-9 < seconds && engine.time().unscaledTime() < 10 * seconds;
    return engine.time().frameCount() < replayFrames;
  };
  auto go = [&] { return more() && !engine::Application::quitRequested(); };
  // A device plays in real time: with sound, each frame waits for the clock.
  const auto began = std::chrono::steady_clock::now();
  while (go()) {
    engine.frame(cl.frameDt);
    if (cl.sound) std::this_thread::sleep_until(began + std::chrono::duration<double>(engine.time().unscaledTime()));
    if (engine.fatalError()) {
      std::cerr << "runner: " << *engine.fatalError() << "\n";
      return kBadUsage;
    }
  }
  if (report) report->printTotals(autopilot);
  else printSummary(engine);
  return 0;
}

// Plays in the window until it is closed, the game quits, --seconds have
// passed or the replayed run has played out.
int playInWindow(engine::Engine& engine, engine::Window& window, const CommandLine& cl, int64_t replayFrames) {
  engine::WindowLoopOptions options;
  options.pauseBinding = kPauseBinding;
  options.freeLookBinding = "MoveCamera.Toggle";
  options.viewBinding = "CameraSwitch.Next";
  // A run that is recorded or replayed keeps one frame time, or the replay
  // would not be the same run.
  if (cl.record || cl.replay) options.fixedDt = cl.frameDt;
  options.seconds = cl.seconds;
  if (cl.replay) options.frames = replayFrames;
  engine::WindowLoop loop(engine, window, options);
  loop.run();
  if (engine.fatalError()) {
    std::cerr << "runner: " << *engine.fatalError() << "\n";
    return kBadUsage;
  }
  printSummary(engine);
  return 0;
}

int saveScreenshot(engine::Engine& engine, engine::WindowHost& host, const std::string& file) {
  std::string why;
  engine::Window* window = host.window(&why);
  if (!window || !engine::Screenshot::capture(engine, *window, file, &why)) {
    std::cerr << "runner: no screenshot: " << why << "\n";
    return kBadUsage;
  }
  return 0;
}

// What a recording says of the session besides its input.
engine::InputRecording recordingHeader(const CommandLine& cl, bool windowed) {
  engine::InputRecording header;
  header.madeBy = "runner " RUNNER_VERSION;
  header.seed = *cl.seed;
  header.frameDt = cl.frameDt;
  header.scene = cl.scene;
  header.autoplay = cl.autoplay;
  header.window = windowed;
  return header;
}

// The store as the recorded session found it.
void restoreStore(engine::Engine& engine, const engine::InputRecording& recording) {
  for (const engine::InputRecording::StoredValue& v : recording.store) {
    if (v.isInt) engine.store().setInt(v.key, v.number);
    else engine.store().setString(v.key, v.text);
  }
  engine.store().flush();
}

}  // namespace

int main(int argc, char** argv) {
  FrameStats stats;  // the start-up time counts from here
  std::string why;
  auto cl = CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc), why);
  if (!cl) {
    std::cerr << "runner: " << why << "\n";
    return kBadUsage;
  }
  if (cl->help) {
    std::cout << CommandLine::usage();
    return 0;
  }
  if (cl->version) {
    std::cout << "runner " << RUNNER_VERSION << "\n";
    return 0;
  }

  // A replay brings its own seed, frame time, scene and autopilot; a
  // recording needs a fixed seed, so one is picked when none was given.
  std::optional<engine::InputRecording> replay;
  std::filesystem::path contentDir = cl->contentDir;
  if (contentDir.empty()) {
    const ContentLocator locator(RUNNER_SOURCE_CONTENT_DIR, RUNNER_INSTALL_PREFIX);
    const std::optional<std::filesystem::path> found = locator.find(ContentLocator::currentExecutable(), &why);
    if (!found) {
      std::cerr << "runner: " << why << "\n";
      return kBadUsage;
    }
    contentDir = *found;
  }
  try {
    if (cl->replay) {
      replay = engine::InputRecording::load(*cl->replay);
      cl->seed = replay->seed;
      cl->frameDt = replay->frameDt;
      cl->scene = replay->scene;
      cl->autoplay = cl->autoplay || replay->autoplay;
    }
  } catch (const engine::InputRecordingError& e) {
    std::cerr << "runner: " << e.what() << "\n";
    return kBadUsage;
  }
  if (replay) {
    const uint64_t here = engine::ContentIdentity::of(contentDir);
    if (here != replay->content) {
      std::cerr << "runner: " << *cl->replay << " was recorded with other content (content "
                << engine::InputRecording::hex(replay->content) << ", this game's " << engine::InputRecording::hex(here)
                << "): not played\n";
      return kBadUsage;
    }
  }
  if (cl->record && !cl->seed)
    cl->seed = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) & 0x7fffffffu;

  // A script is a console session: the console runs its frames, headless.
  // Otherwise the game is played in a window where there is a display.
  engine::WindowHost host;
  if (!cl->headless && !cl->script) {
    if (!engine::Window::displayAvailable()) {
      std::cerr << "runner: no display to open a window on; running headless\n";
    } else {
      engine::WindowOptions window;
      // A replay is measured against the screen it was recorded on.
      if (replay) window.width = replay->screenWidth, window.height = replay->screenHeight;
      if (!host.open(window, &why)) std::cerr << "runner: " << why << "; running headless\n";
    }
  }
  const bool windowed = host.current() != nullptr;
  // The scene starts against the screen it will be shown on.
  if (windowed) engine::Screen::setSize(host.current()->width(), host.current()->height());

  registerGameTypes();
  engine::EngineOptions options;
  options.contentDir = contentDir;
  options.dataDir = cl->dataDir;
  // A replay plays from the recorded store in memory: the player's own
  // progress in the data folder is neither read nor changed.
  options.memoryStore = replay.has_value();
  options.seed = cl->seed;
  engine::Engine engine(options);
  engine.setBuildIdentity(ContentLocator::buildStamp(ContentLocator::currentExecutable()));
  // A session played in a window replays headless with the window's
  // advertisements, which wait to be closed.
  engine::addStandardServices(engine, {.window = windowed, .sound = cl->sound, .adOverlays = replay && replay->window});
  // The autopilot decides after each frame, once every other service is done.
  Autopilot& autopilot = engine.addService(std::make_unique<Autopilot>(engine, cl->seed.value_or(1)));
  std::optional<AutoplayReport> report;
  if (cl->autoplay) {
    report.emplace(std::cout);
    autopilot.onRunEnded([&report](const Autopilot::Run& run) { report->runEnded(run); });
    autopilot.setEnabled(true);
  }
  // In the browser the frame figures are always kept: the page's console
  // (web_console.h) gives them at any time, as the page never ends.
  if (cl->stats || kInBrowser) stats.attach(engine, windowed);
  // The renderer and the interface (standard services) draw once a GL
  // context is current: the window's, or the hidden one a headless
  // screenshot opens.
  host.onGraphicsReady([&engine](engine::Window&) {
    const engine::PlatformServices& platform = engine::PlatformServices::current();
    std::string problem;
    if (!engine.service<engine::Renderer>()->enableGraphics(platform.shaderVersion(), &problem) ||
        !engine.service<engine::UiSystem>()->enableGraphics(platform.uiGraphics(), &problem))
      std::cerr << "runner: " << problem << "\n";
  });
  auto& input = *engine.service<engine::InputSystem>();
  // Both look at each frame once it has ended, after every other service.
  engine::SessionRecorder* recorder =
      cl->record ? &engine.addService(std::make_unique<engine::SessionRecorder>(engine, input)) : nullptr;
  engine::SessionReplay* session =
      replay ? &engine.addService(std::make_unique<engine::SessionReplay>(
                   engine, *replay, [&autopilot](std::string_view args) { return switchAutoplay(autopilot, args); }))
             : nullptr;
  // The terminal stays quiet during play unless --verbose or the settings'
  // "show debug log" switch asks for the lines (the game applies the switch).
  if (windowed) {
    engine.log().setEcho([](std::string_view line) { std::cerr << "log: " << line << "\n"; });
    engine.log().setEchoForced(cl->verbose);
    engine.log().setEchoWanted(false);
  }
  try {
    engine.start();
    for (const std::string& notice : engine.notices()) std::cerr << "runner: " << notice << "\n";
    engine.onNotice = [](const std::string& notice) { std::cerr << "runner: " << notice << "\n"; };
    if (replay) restoreStore(engine, *replay);
    // The session starts as the scene loads: the recording holds the store
    // the scene loads its progress from, and the replay plays on the screen
    // the scene was made for.
    if (replay) input.replay(*replay);
    if (recorder) recorder->start(recordingHeader(*cl, windowed));
    engine.loadScene(cl->scene);
  } catch (const engine::ContentError& e) {
    std::cerr << "runner: " << e.what() << "\n";
    return kBadUsage;
  }
  const int64_t replayFrames = replay ? replay->frameCount : 0;
#ifdef __EMSCRIPTEN__
  // Lives as long as the page: in the browser the loop below never returns.
  WebConsole pageConsole(engine, input, *engine.service<engine::UiSystem>(), host, autopilot, stats);
#endif

  int status = windowed     ? playInWindow(engine, *host.current(), *cl, replayFrames)
               : cl->script ? runScript(engine, input, host, *cl, autopilot, report ? &*report : nullptr)
                            : runFrames(engine, *cl, replayFrames, report ? &*report : nullptr, autopilot);
  if (status == 0 && cl->screenshot) status = saveScreenshot(engine, host, *cl->screenshot);

  if (session && session->divergence()) {
    std::cerr << "runner: " << *session->divergence() << "\n";
    if (status == 0) status = kReplayDiffers;
  }
  if (recorder) {
    try {
      recorder->finish().save(*cl->record);
    } catch (const engine::InputRecordingError& e) {
      std::cerr << "runner: " << e.what() << "\n";
      status = kBadUsage;
    }
  }
  if (cl->stats) std::cout << stats.json() << "\n";
  return status;
}
