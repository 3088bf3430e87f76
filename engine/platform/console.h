#pragma once
// The headless console: one command a line, `#` starts a comment. Tests,
// benchmarks, replays and outside checks drive the game through it, so its
// commands and their output only ever grow.
//
//   load SCENE            load a scene by name and run one frame
//   frames N              run N frames
//   steps N               run frames until N more physics steps have run
//   seconds S             run frames for S seconds of unscaled time
//   get PATH              print PATH = VALUE; besides the game's paths: scene.name,
//                         scene.objects, scene.routines, scene.calls (what the scene holds),
//                         audio.sources, audio.voices, audio.listenerVolume
//   set PATH VALUE        set a field
//   call PATH [ARG]       call an operation; one that returns a value prints PATH = VALUE
//   store get KEY         print KEY = TEXT (none when absent)
//   store set KEY TEXT    store a text
//   store setint KEY N    store an integer
//   log on|off            echo debug-log lines as "log: TEXT"
//   hash                  print hash = the state hash of the run (objects, fields, progress)
//   quit                  stop
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_recording.h"

namespace engine {

class Engine;

class Console {
public:
  enum class Result { Ok, Failed, Quit };
  // The rest of the line after the command word, already trimmed.
  using Command = std::function<Result(Console&, std::string_view args)>;

  Console(Engine& engine, std::ostream& out, std::ostream& err, double frameDt);
  // Switches off the echo "log on" gave: the engine, and its log, outlive the console.
  ~Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // Runs one line.
  Result execute(std::string_view line);
  // Runs lines until `quit`, the end of the input or the first failure.
  Result run(std::istream& in);

  // More commands (the game's input, the autopilot, screenshots...).
  void addCommand(std::string name, Command command);

  Engine& engine() { return engine_; }
  std::ostream& out() { return out_; }
  // Prints one clear line on the error stream and answers Failed.
  Result fail(const std::string& message);
  void runFrames(long long n);
  double frameDt() const { return frameDt_; }

private:
  Result load(std::string_view args);
  Result frames(std::string_view args);
  Result steps(std::string_view args);
  Result seconds(std::string_view args);
  Result get(std::string_view args);
  Result set(std::string_view args);
  Result call(std::string_view args);
  Result store(std::string_view args);
  Result log(std::string_view args);
  // A command that changed the game goes into the session being recorded.
  void record(InputRecording::ActionKind kind, std::string_view args);

  Engine& engine_;
  std::ostream& out_;
  std::ostream& err_;
  double frameDt_;
  int lineNumber_ = 0;
  std::map<std::string, Command, std::less<>> commands_;
  bool echoing_ = false;  // "log on" gave the log an echo into out_
};

}  // namespace engine
