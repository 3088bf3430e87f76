#pragma once
// A recorded session: everything that reached the game from outside, at the
// frame it took effect, with what is needed to play the same session again
// and the state hashes a replay checks itself against.
//
// The file is text, one item a line, so a bug report can be read and cut by
// hand. Lines that are empty or start with '#' are skipped.
//
//   runner-input 2                 the format and its version
//   made-by runner 0.1             the program that recorded it (not checked)
//   seed 42                        the shared random source's seed
//   frame-dt 0.016666666666666666  seconds per frame
//   screen 720 1280                width and height in pixels
//   content 0123456789abcdef       the identity of the content folder played
//   scene Scene1                   the scene the session started in
//   autoplay on|off                whether the autopilot played from the start
//   display window|headless        where it was played (a window's advertisements
//                                  wait to be closed; a replay keeps to that)
//   store fresh                    the key-value store started empty, or:
//   store N                        it held N values, one a line:
//     text "KEY" "TEXT"              a text (in quotes, \" \\ \n \t \r \xHH escaped)
//     int "KEY" N                    an integer
//   FRAME ITEM ARGUMENTS...        the session, frame by frame:
//     input, in the order it took effect in the frame:
//     pointer-down BUTTON X Y
//     pointer-move X Y
//     pointer-up BUTTON X Y
//     touch-down FINGER X Y TAPS
//     touch-move FINGER X Y
//     touch-up FINGER X Y
//     touch-cancel FINGER X Y
//     tilt X Y Z                   an accelerometer reading, in g
//     what came between frames, before the frame, in its order (the
//     console's commands as they were typed, the window's pause key):
//     call PATH [ARG]
//     set PATH VALUE
//     store-set KEY TEXT
//     store-setint KEY N
//     load SCENE
//     autoplay on|off|slips on|slips off
//     app-pause on|off             the window lost or regained the foreground
//     and the checks, after the frame:
//     hash HEX                     the state hash after the frame
//     part HEX NAME                a piece of the state (an object of the
//                                  scene, a field of the progress record)
//                                  whose hash changed since the last check
//   end FRAMES HEX                 the frames covered, and the state hash at the end
//
// Frames count from 0, the first frame recorded, and never go back; an item
// between frames may carry the frame count itself (it came after the last
// frame). Numbers are written with enough digits to read back exactly.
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
  static constexpr int kVersion = 2;
  // The limits of the command line's --frame-dt, and a bound on a
  // recording's length (about 46 hours at 60 frames a second), so that a
  // replay's frames and steps are never more than a person could have played.
  static constexpr double kMaxFrameDt = 1.0;
  static constexpr int64_t kMaxFrames = 10'000'000;
  // A check every this many frames.
  static constexpr int64_t kCheckEvery = 60;

  struct Entry {
    int64_t frame = 0;
    RawEvent event;
    friend bool operator==(const Entry&, const Entry&) = default;
  };

  // What came between two frames, before `frame` (the frame count when it
  // came after the last one).
  enum class ActionKind : uint8_t { Call, Set, StoreSet, StoreSetInt, Load, Autoplay, AppPause };
  struct Action {
    int64_t frame = 0;
    ActionKind kind = ActionKind::Call;
    std::string text;  // the arguments, as the console took them
    friend bool operator==(const Action&, const Action&) = default;
  };

  // The state after `frame`.
  struct Part {
    std::string name;
    uint64_t hash = 0;
    friend bool operator==(const Part&, const Part&) = default;
  };
  struct Check {
    int64_t frame = 0;
    uint64_t hash = 0;
    std::vector<Part> changed;  // since the previous check (every part at the first)
    friend bool operator==(const Check&, const Check&) = default;
  };

  struct StoredValue {
    std::string key;
    bool isInt = false;
    int64_t number = 0;
    std::string text;
    friend bool operator==(const StoredValue&, const StoredValue&) = default;
  };

  std::string madeBy;
  uint64_t seed = 0;
  double frameDt = 1.0 / 60.0;
  int screenWidth = 0;
  int screenHeight = 0;
  uint64_t content = 0;
  std::string scene = "Scene1";
  bool autoplay = false;
  bool window = false;  // played in a window
  bool freshStore = true;
  std::vector<StoredValue> store;  // when not fresh
  int64_t frameCount = 0;
  uint64_t endHash = 0;
  std::vector<Entry> entries;
  std::vector<Action> actions;
  std::vector<Check> checks;

  void add(int64_t frame, const RawEvent& event) { entries.push_back({frame, event}); }

  // The words an item is written with, and the kind a word names.
  static const char* actionName(ActionKind kind);
  // 16 hex digits.
  static std::string hex(uint64_t value);

  // Throw InputRecordingError.
  void save(const std::filesystem::path& file) const;
  static InputRecording load(const std::filesystem::path& file);
  void write(std::ostream& out) const;
  // `name` is how messages name the source.
  static InputRecording read(std::istream& in, const std::string& name);

  friend bool operator==(const InputRecording&, const InputRecording&) = default;
};

}  // namespace engine
