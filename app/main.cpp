// runner: the game. Headless for now: it loads a scene and runs a console
// script, a number of seconds, or a recorded run's input.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "command_line.h"
#include "engine/content/content_error.h"
#include "engine/core/scene.h"
#include "engine/input/input_recording.h"
#include "engine/input/input_system.h"
#include "engine/platform/console.h"
#include "engine/platform/engine.h"
#include "engine/platform/application.h"
#include "engine/platform/input_commands.h"
#include "engine/platform/standard_services.h"
#include "engine/platform/state_hash.h"
#include "engine/platform/ui_commands.h"
#include "engine/ui/ui_system.h"
#include "game/GameTypes.h"

#ifndef RUNNER_CONTENT_DIR
#define RUNNER_CONTENT_DIR "content"
#endif
#ifndef RUNNER_VERSION
#define RUNNER_VERSION "0"
#endif

namespace {

constexpr int kBadUsage = 2;

std::string hashText(const engine::Engine& engine) {
  char text[24];
  std::snprintf(text, sizeof text, "%016llx",
                static_cast<unsigned long long>(engine::StateHash::of(const_cast<engine::Engine&>(engine).scene())));
  return text;
}

int runScript(engine::Engine& engine, engine::InputSystem& input, const CommandLine& cl) {
  engine::Console console(engine, std::cout, std::cerr, cl.frameDt);
  engine::addInputCommands(console, input);
  engine::addUiCommands(console, *engine.service<engine::UiSystem>());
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
  return console.run(*in) == engine::Console::Result::Failed ? kBadUsage : 0;
}

// Runs for --seconds of game time, or for the length of the replayed run,
// then prints one line about it.
int runFrames(engine::Engine& engine, const CommandLine& cl, int64_t replayFrames) {
  const double seconds = cl.seconds.value_or(0);
  auto more = [&] {
    if (cl.seconds)  // game time may stand still (a paused game): unscaled time bounds the run too
      return engine.time().frameTime() + 1e-9 < seconds && engine.time().unscaledTime() < 10 * seconds;
    return engine.time().frameCount() < replayFrames;
  };
  auto go = [&] { return more() && !engine::Application::quitRequested(); };
  while (go()) {
    engine.frame(cl.frameDt);
    if (engine.fatalError()) {
      std::cerr << "runner: " << *engine.fatalError() << "\n";
      return kBadUsage;
    }
  }
  std::cout << "{\"scene\":\"" << engine.scene()->name() << "\",\"frames\":" << engine.time().frameCount()
            << ",\"steps\":" << engine.time().fixedStepCount() << ",\"seconds\":" << engine.time().frameTime()
            << ",\"hash\":\"" << hashText(engine) << "\"}\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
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

  // A replay brings its own seed and frame time; a recording needs a fixed
  // seed, so one is picked when none was given.
  std::optional<engine::InputRecording> replay;
  try {
    if (cl->replay) {
      replay = engine::InputRecording::load(*cl->replay);
      cl->seed = replay->seed;
      cl->frameDt = replay->frameDt;
    }
  } catch (const engine::InputRecordingError& e) {
    std::cerr << "runner: " << e.what() << "\n";
    return kBadUsage;
  }
  if (cl->record && !cl->seed)
    cl->seed = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) & 0x7fffffffu;

  registerGameTypes();
  engine::EngineOptions options;
  options.contentDir = cl->contentDir.empty() ? RUNNER_CONTENT_DIR : cl->contentDir;
  options.dataDir = cl->dataDir;
  options.seed = cl->seed;
  engine::Engine engine(options);
  engine::addStandardServices(engine);
  auto& input = *engine.service<engine::InputSystem>();
  try {
    engine.start();
    for (const std::string& notice : engine.notices()) std::cerr << "runner: " << notice << "\n";
    engine.loadScene(cl->scene);
  } catch (const engine::ContentError& e) {
    std::cerr << "runner: " << e.what() << "\n";
    return kBadUsage;
  }
  const int64_t replayFrames = replay ? replay->frameCount : 0;
  if (replay) input.replay(std::move(*replay));
  if (cl->record) input.startRecording(*cl->seed, cl->frameDt);

  int status = cl->script ? runScript(engine, input, *cl) : runFrames(engine, *cl, replayFrames);

  if (cl->record) {
    try {
      input.stopRecording().save(*cl->record);
    } catch (const engine::InputRecordingError& e) {
      std::cerr << "runner: " << e.what() << "\n";
      status = kBadUsage;
    }
  }
  return status;
}
