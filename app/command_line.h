#pragma once
// The runner's command line. It is a stable interface (tests, benchmarks and
// outside checks rely on it): flags are only ever added.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct CommandLine {
  bool headless = false;
  std::string dataDir;
  std::string contentDir;
  std::optional<uint64_t> seed;
  std::string scene = "Scene1";
  double frameDt = 1.0 / 60.0;
  std::optional<std::string> script;  // a file, or "-" for standard input
  std::optional<double> seconds;
  std::optional<std::string> record;      // write the whole session here
  std::optional<std::string> replay;      // play a recorded session again
  std::optional<std::string> screenshot;  // a picture of the end of the run, as PNG
  bool autoplay = false;                  // the autopilot plays
  bool stats = false;                     // print what the frames cost when the program ends
  bool sound = false;                     // a headless run opens the sound device and keeps to real time
  bool verbose = false;                   // the window's terminal prints the debug log
  bool help = false;
  bool version = false;

  // Parses argv; on a bad command line returns nullopt with the reason.
  static std::optional<CommandLine> parse(const std::vector<std::string>& args, std::string& why);
  static const char* usage();
};
