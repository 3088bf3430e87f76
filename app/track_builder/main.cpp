// track_builder: makes the track pieces' templates from the track
// descriptions. For each environment named (default A and B) it reads
// content/tracks/ENV.json and writes content/templates/track/ENV.json; with
// --check it writes nothing and fails if a committed file is out of date.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/content/content_error.h"
#include "track_builder.h"

#ifndef TRACK_BUILDER_CONTENT_DIR
// Relative, so it resolves against the working directory; a build that defines the macro first
// replaces it, and --content overrides either at run time.
#define TRACK_BUILDER_CONTENT_DIR "content"
#endif

namespace {

namespace fs = std::filesystem;

constexpr int kOutOfDate = 1;
constexpr int kBadInput = 2;

const char* const kUsage =
    "usage: track_builder [--content DIR] [--check] [ENV ...]\n"
    "  builds DIR/templates/track/ENV.json from DIR/tracks/ENV.json (default: A B)\n"
    "  --check  write nothing; fail when a template file differs from what the description makes\n";

// Reads the bytes untranslated so that they compare exactly with the built text. A file that
// cannot be opened gives an empty string, so under --check a missing template counts as differing
// from any non-empty text.
std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

int main(int argc, char** argv) {
  fs::path content = TRACK_BUILDER_CONTENT_DIR;
  bool check = false;
  std::vector<std::string> environments;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    } else if (arg == "--check") {
      check = true;
    } else if (arg == "--content" && i + 1 < argc) {
      // As the last argument, --content has no value to take and falls through to the
      // unknown-option branch.
      content = argv[++i];
    } else if (!arg.empty() && arg[0] != '-') {
      environments.push_back(arg);
    } else {
      std::cerr << "track_builder: unknown option " << arg << "\n" << kUsage;
      return kBadInput;
    }
  }
  if (environments.empty()) environments = {"A", "B"};

  int status = 0;
  for (const std::string& env : environments) {
    const fs::path out = track_builder::TrackBuilder::templatePath(content, env);
    std::string text;
    try {
      const auto description =
          track_builder::TrackDescription::readFile(track_builder::TrackBuilder::descriptionPath(content, env));
      // The output path comes from env, not from the description, so a copied file that still
      // names another environment is stopped here.
      if (description.environment() != env)
        throw engine::ContentError(description.file(), "/environment", "expected \"" + env + "\", the file's own name");
      text = track_builder::TrackBuilder::build(description);
    } catch (const engine::ContentError& e) {
      std::cerr << "track_builder: " << e.what() << "\n";
      // Ends the run at once: if A is good and B is not, A's template has already been written.
      return kBadInput;
    }
    if (check) {
      if (readAll(out) != text) {
        std::cerr << "track_builder: " << out.string() << " is out of date; run track_builder to remake it\n";
        // The loop goes on, so one run reports each stale file; a bad description later in the
        // list still returns 2 instead.
        status = kOutOfDate;
      }
      continue;
    }
    fs::create_directories(out.parent_path());
    std::ofstream(out, std::ios::binary) << text;
    std::cout << "track_builder: wrote " << out.string() << " (" << text.size() << " bytes)\n";
  }
  return status;
}
