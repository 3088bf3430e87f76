#pragma once
// A fault in the game's data: which file, where inside it, and what was
// expected there. The program stops with this message (exit status 2); it
// never runs on with a silent default.
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/value_text.h"

namespace engine {

class ContentError : public std::runtime_error {
public:
  ContentError(std::string file, std::string place, std::string expected)
      : std::runtime_error(format(file, place, expected)),
        file_(std::move(file)),
        place_(std::move(place)),
        expected_(std::move(expected)) {}

  const std::string& file() const { return file_; }
  const std::string& place() const { return place_; }
  const std::string& expected() const { return expected_; }

  // "/" and a key, as one more step of a JSON-pointer place: a key that holds
  // "~" or "/" is escaped ("~0", "~1") so that the place still leads to it.
  static std::string step(std::string_view key) {
    std::string out = "/";
    for (char c : key) {
      if (c == '~') out += "~0";
      else if (c == '/') out += "~1";
      else out += c;
    }
    return out;
  }

private:
  static std::string format(const std::string& file, const std::string& place, const std::string& expected) {
    // Names and places come from the files and may hold any byte.
    return ValueText::printable("content error: " + file + (place.empty() ? "" : " at " + place) + ": " + expected);
  }
  std::string file_, place_, expected_;
};

}  // namespace engine
