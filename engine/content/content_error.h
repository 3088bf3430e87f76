#pragma once
// A fault in the game's data: which file, where inside it, and what was
// expected there. The program stops with this message (exit status 2); it
// never runs on with a silent default.
#include <stdexcept>
#include <string>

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

private:
  static std::string format(const std::string& file, const std::string& place, const std::string& expected) {
    return "content error: " + file + (place.empty() ? "" : " at " + place) + ": " + expected;
  }
  std::string file_, place_, expected_;
};

}  // namespace engine
