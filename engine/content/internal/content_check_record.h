#pragma once
// What the check of the templates found good, kept in the data folder: the
// check builds a copy of every template once, which is a good part of the
// start, and it finds the same with the same files read by the same build.
// The record names the build and a hash of the name and bytes of every file
// the check depends on; the next start skips the check only when both are
// the same, and checks again (and writes the record anew) on anything else,
// a damaged or missing record included.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class ContentCheckRecord {
public:
  // `build` tells one build of the game from another; an empty one never
  // matches, so nothing is skipped for a build that cannot tell.
  ContentCheckRecord(std::filesystem::path file, std::string build);

  // One file the check depends on, by the name it has in the content folder.
  void add(std::string_view name, std::string_view bytes);
  // True when the file holds the record of these files and this build.
  bool matches() const;
  // Writes the record through a temporary file renamed over it, so that a
  // half-written record is never read. False when it could not be written:
  // the next start checks again.
  bool save() const;

private:
  std::string text() const;

  std::filesystem::path file_;
  std::string build_;
  uint64_t hash_;
};

}  // namespace engine
