/*
 * Turns the arguments into a CommandLine in one pass from left to right, starting from the
 * struct's defaults. Flags set a bool, while options with a value fetch it through a lambda that
 * also moves the loop on. The first bad argument ends the parse with nullopt and a reason in
 * `why`, which main prints before it exits with status 2. Options are not checked against one
 * another here, and a repeated one keeps its last value.
 */
#include "command_line.h"

#include <cmath>

#include "engine/core/value_text.h"

using engine::ValueText;

// Written by hand beside parse(): an option added there needs its line here, and the defaults
// quoted (Scene1, 1/60) repeat the initial values in CommandLine.
const char* CommandLine::usage() {
  return "usage: runner [--headless] [--data-dir DIR] [--content DIR] [--seed N] [--scene NAME]\n"
         "              [--frame-dt S] [--script FILE|-] [--autoplay] [--seconds S] [--record FILE]\n"
         "              [--replay FILE] [--screenshot FILE] [--stats] [--sound] [--verbose]\n"
         "              [--help] [--version]\n"
         "\n"
         "  --headless       run without a window (also where there is no display)\n"
         "  --data-dir DIR   where the saved progress lives (default: the per-user data folder)\n"
         "  --content DIR    the game's content folder\n"
         "  --seed N         seed the shared random source: the same seed gives the same run\n"
         "  --scene NAME     the scene to start in (default Scene1)\n"
         "  --frame-dt S     seconds per frame of a headless run (default 1/60)\n"
         "  --script FILE|-  run console commands from a file or standard input, then exit\n"
         "                   (the console runs the frames: no window is shown)\n"
         "  --autoplay       the autopilot plays runs one after another (one JSON line a run,\n"
         "                   then the totals); in a window it is an attract mode\n"
         "  --seconds S      run for S seconds of game time\n"
         "  --record FILE    write the whole session to FILE: its input, the console's commands,\n"
         "                   the store it started from, a state hash every second\n"
         "  --replay FILE    play a recorded session again from its own store, in memory (the\n"
         "                   data folder is left alone); exit status 3 where it goes another way\n"
         "  --screenshot FILE\n"
         "                   save a picture of the end of the run as PNG (drawn off screen when headless)\n"
         "  --stats          print one JSON line of what the frames cost when the program ends\n"
         "  --sound          headless too, play through the sound device, frames kept to real time\n"
         "                   (with ALSOFT_CONF naming a wave-driver config, the run is recorded)\n"
         "  --verbose        in a window, print the game's debug log on the terminal\n"
         "                   (otherwise only the settings' \"show debug log\" switch does)\n"
         "  --help           this text\n"
         "  --version        the program's version\n"
         "\n"
         "In the window: the arrow keys or the D-pad swipe; A/D and W/S or the left stick tilt;\n"
         "space, the pad's A or a double click is a double tap; Esc, P or the pad's start\n"
         "pauses; F11 or Alt+Enter toggles full screen; [ and ] change the tilt's sensitivity,\n"
         "- and = its dead zone; C takes the device's present tilt as level.\n";
}

std::optional<CommandLine> CommandLine::parse(const std::vector<std::string>& args, std::string& why) {
  CommandLine cl;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the argument after the current one and steps `i` onto it, so the loop does not read it
    // as an option. With "--seed 7" it returns "7", and the loop goes on behind it. Whatever comes
    // next is the value, even with dashes in front: "--record --stats" records to a file named
    // --stats.
    auto value = [&](const char* what) -> std::optional<std::string> {
      if (i + 1 >= args.size()) {
        why = a + " needs " + what;
        return std::nullopt;
      }
      return args[++i];
    };
    if (a == "--headless") {
      cl.headless = true;
    } else if (a == "--stats") {
      cl.stats = true;
    } else if (a == "--sound") {
      cl.sound = true;
    } else if (a == "--verbose") {
      cl.verbose = true;
    } else if (a == "--autoplay") {
      cl.autoplay = true;
    } else if (a == "--help" || a == "-h") {
      // Only sets a flag, so a bad option elsewhere on the line still fails the parse before main
      // can print the help.
      cl.help = true;
    } else if (a == "--version") {
      cl.version = true;
    } else if (a == "--data-dir") {
      auto v = value("a folder");
      if (!v) return std::nullopt;
      cl.dataDir = *v;
    } else if (a == "--content") {
      auto v = value("a folder");
      if (!v) return std::nullopt;
      cl.contentDir = *v;
    } else if (a == "--scene") {
      auto v = value("a scene name");
      if (!v) return std::nullopt;
      cl.scene = *v;
    } else if (a == "--script") {
      auto v = value("a file, or - for standard input");
      if (!v) return std::nullopt;
      cl.script = *v;
    } else if (a == "--record" || a == "--replay" || a == "--screenshot") {
      auto v = value("a file");
      if (!v) return std::nullopt;
      (a == "--record" ? cl.record : a == "--replay" ? cl.replay : cl.screenshot) = *v;
    } else if (a == "--seed") {
      auto v = value("a number");
      if (!v) return std::nullopt;
      // The lower bound of 0 is what lets the cast to uint64_t below keep the number as it was
      // typed.
      auto n = ValueText::parseInt(*v, 0, INT64_MAX);
      if (!n) {
        why = "--seed needs a whole number of at least 0, got \"" + *v + "\"";
        return std::nullopt;
      }
      cl.seed = static_cast<uint64_t>(*n);
    } else if (a == "--frame-dt" || a == "--seconds") {
      auto v = value("a number of seconds");
      if (!v) return std::nullopt;
      auto s = ValueText::parseFloat(*v);
      // Picks the rule, the message and the field for the two options. `seconds` is an optional,
      // so emplace() gives it a value to assign to; left empty it means no limit, which differs
      // from a limit of 0.
      const bool frame = a == "--frame-dt";
      // `!s` has to come first, as the other tests read the number. "--frame-dt 0" is refused
      // because game time would not advance, but "--seconds 0" passes and a headless run then
      // plays no frames.
      if (!s || *s < 0 || (frame && (*s <= 0 || *s > 1))) {
        why = a + (frame ? " needs seconds above 0 and at most 1" : " needs a number of seconds of at least 0") +
              ", got \"" + *v + "\"";
        return std::nullopt;
      }
      (frame ? cl.frameDt : cl.seconds.emplace()) = *s;
    } else {
      // Bare words end here too, as does "--seed=7": a value must be an argument of its own.
      why = "unknown option \"" + a + "\" (see --help)";
      return std::nullopt;
    }
  }
  return cl;
}
