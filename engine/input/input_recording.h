#pragma once
// A run's input as it took effect in the input system, frame by frame (an
// event that had to wait for the next frame is written in that frame), with
// what is needed to play the same run again: the seed of the shared random
// source, the frame time and the screen size (swipes are measured against
// the screen's width).
//
// The file is text, one item a line, so a bug report can be read and cut by
// hand. Lines that are empty or start with '#' are skipped.
//
//   runner-input 1                 the format and its version
//   seed 42                        the shared random source's seed
//   frame-dt 0.016666666666666666  seconds per frame
//   screen 720 1280                width and height in pixels
//   FRAME EVENT ARGUMENTS...       the events, frame by frame, in the order they took effect:
//     pointer-down BUTTON X Y
//     pointer-move X Y
//     pointer-up BUTTON X Y
//     touch-down FINGER X Y TAPS
//     touch-move FINGER X Y
//     touch-up FINGER X Y
//     touch-cancel FINGER X Y
//     tilt X Y Z                   an accelerometer reading, in g
//   end FRAMES                     how many frames the recording covers
//
// Frames count from 0, the first frame recorded, and never go back. Numbers
// are written with enough digits to read back exactly.
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/input/raw_event.h"

namespace engine {

// A recording that cannot be read: the message names the file, the line and
// what was expected there.
class InputRecordingError : public std::runtime_error {
public:
  InputRecordingError(const std::string& message, int line) : std::runtime_error(message), line_(line) {}
  // 0 when the file itself could not be opened or written.
  int line() const { return line_; }

private:
  int line_;
};

class InputRecording {
public:
  static constexpr int kVersion = 1;
  // The limits of the command line's --frame-dt, and a bound on a
  // recording's length (about 46 hours at 60 frames a second), so that a
  // replay's frames and steps are never more than a person could have played.
  static constexpr double kMaxFrameDt = 1.0;
  static constexpr int64_t kMaxFrames = 10'000'000;

  struct Entry {
    int64_t frame = 0;
    RawEvent event;
    friend bool operator==(const Entry&, const Entry&) = default;
  };

  uint64_t seed = 0;
  double frameDt = 1.0 / 60.0;
  int screenWidth = 0;
  int screenHeight = 0;
  int64_t frameCount = 0;
  std::vector<Entry> entries;

  void add(int64_t frame, const RawEvent& event) { entries.push_back({frame, event}); }

  // Throw InputRecordingError.
  void save(const std::filesystem::path& file) const;
  static InputRecording load(const std::filesystem::path& file);
  void write(std::ostream& out) const;
  // `name` is how messages name the source.
  static InputRecording read(std::istream& in, const std::string& name);

  friend bool operator==(const InputRecording&, const InputRecording&) = default;
};

}  // namespace engine
