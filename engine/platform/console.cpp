/*
 * Drives the engine by text commands, one to a line: loading scenes, running frames, reading and
 * changing values. run feeds lines to execute, which looks the first word up in a table and gives
 * the rest to that command. Answers go to one stream and failures, through fail, to the other.
 * Changes go through StateCommands and are then passed to the input system for its recording. A
 * fatal error or quit request raised inside a frame stops the frame loops, and execute turns it
 * into the command's result.
 */
#include "engine/platform/console.h"

#include <cmath>
#include <optional>
#include <istream>
#include <ostream>

#include "engine/audio/audio_system.h"
#include "engine/core/scene.h"
#include "engine/core/value_path.h"
#include "engine/core/value_text.h"
#include "engine/content/content_error.h"
#include "engine/platform/application.h"
#include "engine/platform/engine.h"
#include "engine/input/input_system.h"
#include "engine/platform/internal/state_commands.h"
#include "engine/platform/state_hash.h"
#include "engine/storage/key_value_store.h"

namespace engine {

namespace {

std::string_view firstWord(std::string_view& s) { return StateCommands::firstWord(s); }

// What the engine holds right now, for checks that a scene leaves nothing
// behind when it goes (objects, routines, calls, sounds) and for the
// listener's volume; none for any other path.
std::optional<std::string> engineFigure(Engine& engine, std::string_view path) {
  // Scene or audio may be absent; the figures then read as "none", 0 or, for the listener's
  // volume, 1, rather than failing.
  Scene* scene = engine.scene();
  const AudioSystem* audio = engine.service<AudioSystem>();
  if (path == "scene.name") return scene ? scene->name() : std::string("none");
  if (path == "scene.objects") return std::to_string(scene ? scene->objectCount() : 0);
  if (path == "scene.routines") return std::to_string(scene ? scene->routines().count() : 0);
  if (path == "scene.calls") return std::to_string(scene ? scene->calls().count() : 0);
  if (path == "audio.sources") return std::to_string(audio ? audio->sourceCount() : 0);
  if (path == "audio.voices") return std::to_string(audio ? audio->voices().size() : 0);
  if (path == "audio.listenerVolume") return ValueText::formatFloat(audio ? audio->listenerVolume() : 1.0f);
  return std::nullopt;
}

}  // namespace

Console::Console(Engine& engine, std::ostream& out, std::ostream& err, double frameDt)
    : engine_(engine), out_(out), err_(err), frameDt_(frameDt) {
  // Wraps a member function as a Command, so built-in commands and those given to addCommand share
  // one table and one way of being called.
  auto bind = [](Result (Console::*fn)(std::string_view)) {
    return [fn](Console& c, std::string_view args) { return (c.*fn)(args); };
  };
  commands_["load"] = bind(&Console::load);
  commands_["frames"] = bind(&Console::frames);
  commands_["steps"] = bind(&Console::steps);
  commands_["seconds"] = bind(&Console::seconds);
  commands_["get"] = bind(&Console::get);
  commands_["set"] = bind(&Console::set);
  commands_["call"] = bind(&Console::call);
  commands_["store"] = bind(&Console::store);
  commands_["log"] = bind(&Console::log);
  commands_["hash"] = [](Console& c, std::string_view) {
    c.out() << "hash = " << StateHash::text(c.engine().scene()) << "\n";
    return Result::Ok;
  };
  commands_["quit"] = [](Console&, std::string_view) { return Result::Quit; };
}

// A name already in the table is replaced, built-in commands included.
void Console::addCommand(std::string name, Command command) { commands_[std::move(name)] = std::move(command); }

// The echo set by log holds a pointer to this console, so it must not outlive it.
Console::~Console() {
  if (echoing_) engine_.log().setEcho({});
}

// The line number is put in front only once run has begun counting; a command given straight to
// execute before that has none. Returning Failed lets callers write "return fail(...)".
Console::Result Console::fail(const std::string& message) {
  err_ << "runner: " << (lineNumber_ > 0 ? "line " + std::to_string(lineNumber_) + ": " : "")
       << ValueText::printable(message) << "\n";
  return Result::Failed;
}

Console::Result Console::execute(std::string_view line) {
  // The cut is made at the first '#' wherever it stands, so no argument can contain one. A line
  // left empty by it counts as done.
  if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
  std::string_view rest = line;
  const std::string_view word = firstWord(rest);
  if (word.empty()) return Result::Ok;
  auto it = commands_.find(word);
  if (it == commands_.end()) return fail("unknown command \"" + std::string(word) + "\"");
  // firstWord has moved rest past the command's name, so the handler sees only its arguments.
  Result r = it->second(*this, rest);
  out_.flush();
  // A command that failed keeps its own message. After one that went well, a fatal error is looked
  // at before a quit request, so a run that broke and also asked to quit counts as failed.
  if (r == Result::Ok && engine_.fatalError()) return fail(*engine_.fatalError());
  // The game may ask to quit (a quit button) from inside a frame.
  if (r == Result::Ok && Application::quitRequested()) return Result::Quit;
  return r;
}

// Stops at the first line that fails or quits and returns that result; reaching the end of the
// input is Ok. Counting starts from 1 on each run.
Console::Result Console::run(std::istream& in) {
  std::string line;
  lineNumber_ = 0;
  while (std::getline(in, line)) {
    ++lineNumber_;
    const Result r = execute(line);
    if (r != Result::Ok) return r;
  }
  return Result::Ok;
}

// May run fewer frames than asked and does not say so; execute finds the error or the quit request
// afterwards.
void Console::runFrames(long long n) {
  // A quit asked for inside a frame (a replay that went astray) ends the run.
  for (long long i = 0; i < n && !engine_.fatalError() && !Application::quitRequested(); ++i) engine_.frame(frameDt_);
}

Console::Result Console::load(std::string_view args) {
  if (args.empty()) return fail("load needs a scene name");
  std::string why;
  if (!StateCommands::load(engine_, args, why)) return fail(why);
  // Recorded only after the load went well, and before the frame below, so the action comes ahead
  // of the scene's first frame.
  record(InputRecording::ActionKind::Load, args);
  runFrames(1);
  return Result::Ok;
}

Console::Result Console::frames(std::string_view args) {
  auto n = ValueText::parseInt(args, 0, INT64_MAX);
  if (!n) return fail("frames needs a whole number of frames, got \"" + std::string(args) + "\"");
  runFrames(*n);
  return Result::Ok;
}

Console::Result Console::steps(std::string_view args) {
  auto n = ValueText::parseInt(args, 0, INT64_MAX);
  if (!n) return fail("steps needs a whole number of physics steps, got \"" + std::string(args) + "\"");
  // Fixed steps do not advance at a time scale of 0, so waiting for them would never end. Asking
  // for 0 steps is let through, as the loop below then does not run.
  if (*n > 0 && engine_.time().timeScale() <= 0) return fail("no physics step runs while the time scale is 0");
  const int64_t target = engine_.time().fixedStepCount() + *n;
  // Whole frames are run until the count is reached. A frame may hold no step, in which case more
  // frames follow, or several, in which case the count can pass the target: with two steps a
  // frame, "steps 3" runs 4.
  while (engine_.time().fixedStepCount() < target && !engine_.fatalError() && !Application::quitRequested()) {
    // Checked before each frame, because the game itself can stop the clock in the one before.
    if (engine_.time().timeScale() <= 0) return fail("the time scale went to 0 before the steps had run");
    engine_.frame(frameDt_);
  }
  return Result::Ok;
}

Console::Result Console::seconds(std::string_view args) {
  auto s = ValueText::parseFloat(args);
  if (!s || *s < 0) return fail("seconds needs a number of seconds, got \"" + std::string(args) + "\"");
  // Counted in frames so that "seconds 1" is always the same number of frames.
  runFrames(std::llround(*s / frameDt_));
  return Result::Ok;
}

// Looks a path up in order: the clock, the engine's figures, then the values in the scene. The
// fixed names therefore win over a scene value with the same path. Nothing is changed, so nothing
// is recorded.
Console::Result Console::get(std::string_view args) {
  if (args.empty()) return fail("get needs a path");
  GameTime& clock = engine_.time();
  if (args == "time.scale") {
    out_ << args << " = " << ValueText::formatFloat(clock.timeScale()) << "\n";
    return Result::Ok;
  }
  if (args == "time.time") {
    out_ << args << " = " << ValueText::formatFloat(clock.frameTime()) << "\n";
    return Result::Ok;
  }
  if (auto figure = engineFigure(engine_, args)) {
    out_ << args << " = " << *figure << "\n";
    return Result::Ok;
  }
  std::string why;
  auto ref = ValuePath::resolveValue(args, engine_.scene(), why);
  if (!ref) return fail(why);
  out_ << args << " = " << ref->toText() << "\n";
  return Result::Ok;
}

Console::Result Console::set(std::string_view args) {
  // Copied before firstWord takes the path off args, because the recording needs path and value
  // together.
  const std::string line(args);
  const std::string_view path = firstWord(args);
  if (path.empty() || args.empty()) return fail("set needs a path and a value");
  std::string why;
  if (!StateCommands::set(engine_, path, args, why)) return fail(why);
  record(InputRecording::ActionKind::Set, line);
  return Result::Ok;
}

// Unlike set, the arguments may be empty. The call is recorded once it has succeeded, and a result
// is printed only if there is one.
Console::Result Console::call(std::string_view args) {
  const std::string line(args);
  const std::string_view path = firstWord(args);
  if (path.empty()) return fail("call needs a path");
  std::string why;
  std::optional<std::string> result;
  if (!StateCommands::call(engine_, path, args, result, why)) return fail(why);
  record(InputRecording::ActionKind::Call, line);
  if (result) out_ << path << " = " << *result << "\n";
  return Result::Ok;
}

Console::Result Console::store(std::string_view args) {
  const std::string_view verb = firstWord(args);
  KeyValueStore& kv = engine_.store();
  if (verb == "get") {
    // Here everything after the verb is the key, while the writing verbs below take its first word
    // and leave the rest as the value.
    const std::string_view key = ValueText::trim(args);
    if (key.empty()) return fail("store get needs a key");
    out_ << key << " = " << (kv.hasKey(key) ? kv.getString(key) : std::string("none")) << "\n";
    return Result::Ok;
  }
  const std::string line(args);
  const std::string_view key = firstWord(args);
  // Comes before the verb is checked, so an unknown verb without a key is told that it needs one.
  if (key.empty()) return fail("store " + std::string(verb) + " needs a key");
  std::string why;
  if (verb == "set") {
    StateCommands::storeSet(engine_, key, args, why);
    record(InputRecording::ActionKind::StoreSet, line);
    return Result::Ok;
  }
  if (verb == "setint") {
    if (!StateCommands::storeSetInt(engine_, key, args, why)) return fail(why);
    record(InputRecording::ActionKind::StoreSetInt, line);
    return Result::Ok;
  }
  return fail("store takes get, set or setint, not \"" + std::string(verb) + "\"");
}

// Without an input system there is nothing to record into, and the command still counts as done.
void Console::record(InputRecording::ActionKind kind, std::string_view args) {
  if (InputSystem* input = engine_.service<InputSystem>()) input->recordAction(kind, args);
}

Console::Result Console::log(std::string_view args) {
  if (args == "on") {
    // The echo writes to this console's stream through this; echoing_ remembers that, so that the
    // destructor removes it.
    engine_.log().setEcho([this](std::string_view line) { out_ << "log: " << line << "\n"; });
    engine_.log().setEchoForced(true);  // asked for in so many words: the game's switch does not mute it
    echoing_ = true;
    return Result::Ok;
  }
  if (args == "off") {
    engine_.log().setEcho({});
    engine_.log().setEchoForced(false);
    echoing_ = false;
    return Result::Ok;
  }
  return fail("log takes on or off");
}

}  // namespace engine
