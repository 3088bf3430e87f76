// runner: the game. Headless for now: it loads a scene and runs a console
// script or a number of seconds.
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "command_line.h"
#include "engine/content/content_error.h"
#include "engine/core/scene.h"
#include "engine/platform/console.h"
#include "engine/platform/engine.h"
#include "game/GameTypes.h"

#ifndef RUNNER_CONTENT_DIR
#define RUNNER_CONTENT_DIR "content"
#endif
#ifndef RUNNER_VERSION
#define RUNNER_VERSION "0"
#endif

namespace {

constexpr int kBadUsage = 2;

int runScript(engine::Engine& engine, const CommandLine& cl) {
  engine::Console console(engine, std::cout, std::cerr, cl.frameDt);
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

int runSeconds(engine::Engine& engine, const CommandLine& cl) {
  // Game time may stand still (a paused game); unscaled time bounds the run too.
  const double seconds = cl.seconds.value_or(0);
  while (engine.time().frameTime() + 1e-9 < seconds && engine.time().unscaledTime() < 10 * seconds) {
    engine.frame(cl.frameDt);
    if (engine.fatalError()) {
      std::cerr << "runner: " << *engine.fatalError() << "\n";
      return kBadUsage;
    }
  }
  std::cout << "{\"scene\":\"" << engine.scene()->name() << "\",\"frames\":" << engine.time().frameCount()
            << ",\"steps\":" << engine.time().fixedStepCount() << ",\"seconds\":" << engine.time().frameTime()
            << "}\n";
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

  registerGameTypes();
  engine::EngineOptions options;
  options.contentDir = cl->contentDir.empty() ? RUNNER_CONTENT_DIR : cl->contentDir;
  options.dataDir = cl->dataDir;
  options.seed = cl->seed;
  engine::Engine engine(options);
  try {
    engine.start();
    for (const std::string& notice : engine.notices()) std::cerr << "runner: " << notice << "\n";
    engine.loadScene(cl->scene);
  } catch (const engine::ContentError& e) {
    std::cerr << "runner: " << e.what() << "\n";
    return kBadUsage;
  }
  return cl->script ? runScript(engine, *cl) : runSeconds(engine, *cl);
}
