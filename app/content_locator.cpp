/*
 * Builds an ordered list of places for the content folder and takes the first that is a directory;
 * it also describes the running executable. File system queries use the error_code overloads, so a
 * failed one gives an empty result or the next place, not an exception.
 */
#include "content_locator.h"

#include <system_error>
#include <utility>

namespace fs = std::filesystem;

ContentLocator::ContentLocator(fs::path sourceDir, fs::path prefixDir)
    : sourceDir_(std::move(sourceDir)), prefixDir_(std::move(prefixDir)) {}

std::vector<fs::path> ContentLocator::candidates(const fs::path& executable) const {
  std::vector<fs::path> places;
  // bin/runner -> share/runner/content, wherever the prefix was moved to.
  if (!executable.empty()) places.push_back(executable.parent_path().parent_path() / kInstalledPath);
  if (!sourceDir_.empty()) places.push_back(sourceDir_);
  // Without this test an empty prefix would leave a relative path, looked up from the working
  // directory.
  if (!prefixDir_.empty()) places.push_back(prefixDir_ / kInstalledPath);
  return places;
}

std::optional<fs::path> ContentLocator::find(const fs::path& executable, std::string* why) const {
  const std::vector<fs::path> places = candidates(executable);
  std::error_code ec;
  for (const fs::path& place : places)
    if (fs::is_directory(place, ec)) return place;
  if (why) {
    *why = "no content folder found (looked in";
    for (const fs::path& place : places) {
      *why += ' ';
      *why += place.string();
    }
    *why += "); give one with --content DIR";
  }
  return std::nullopt;
}

fs::path ContentLocator::currentExecutable() {
  std::error_code ec;
  // Linux's link to the running program. Where it cannot be read, the empty path makes
  // candidates() leave out the place beside the executable.
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : self;
}

std::string ContentLocator::buildStamp(const fs::path& executable) {
  std::error_code ec;
  const uintmax_t size = executable.empty() ? 0 : fs::file_size(executable, ec);
  // `ec` stays clear when file_size was not called, so the empty path needs its own test.
  if (executable.empty() || ec) return "";
  const auto changed = fs::last_write_time(executable, ec);
  if (ec) return "";
  return executable.string() + " " + std::to_string(size) + " " +
         std::to_string(static_cast<long long>(changed.time_since_epoch().count()));
}
