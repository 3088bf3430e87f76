#pragma once
// Where the game's content folder is. A folder given on the command line
// wins; otherwise an installed runner finds it beside itself
// (<prefix>/bin/runner and <prefix>/share/runner/content), a runner built in
// the source tree finds the tree's own, and last comes the folder of the
// prefix the build was configured to install to.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class ContentLocator {
public:
  // The folder below an installed prefix that holds the content.
  static constexpr const char* kInstalledPath = "share/runner/content";

  // `sourceDir` and `prefixDir` are the build's own (either may be empty).
  ContentLocator(std::filesystem::path sourceDir, std::filesystem::path prefixDir);

  // The places looked in, in order, for a runner at `executable`.
  std::vector<std::filesystem::path> candidates(const std::filesystem::path& executable) const;
  // The first candidate that is a folder, or nothing (`why` then lists them).
  std::optional<std::filesystem::path> find(const std::filesystem::path& executable, std::string* why) const;
  // This process's executable, as the kernel knows it (empty where it cannot tell).
  static std::filesystem::path currentExecutable();
  // The executable's path, size and time of its last change: what tells one
  // build of the runner from the next. Empty where the file cannot be read.
  static std::string buildStamp(const std::filesystem::path& executable);

private:
  std::filesystem::path sourceDir_, prefixDir_;
};
