/*
 * Writes a recorded session as lines of text and reads it back, throwing InputRecordingError at
 * the first line that does not fit. One LineReader carries the reading: readHeader takes the
 * header lines in a fixed order, then readItems takes frame-numbered lines up to "end" and refuses
 * frames that go back. The reader's current line is shared by the helpers, and its words are views
 * that die with the next line, so kept values are copied out first. Writing merges actions, events
 * and checks by frame, using the same name tables as reading.
 */
#include "engine/input/input_recording.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cmath>
#include <limits>
#include <fstream>
#include <istream>
#include <optional>
#include <ostream>
#include <string_view>

#include "engine/core/value_text.h"

namespace engine {

namespace {

constexpr std::string_view kMagic = "runner-input";

struct EventSyntax {
  RawEventKind kind;
  std::string_view name;
  std::string_view usage;
};

// Serves both directions: writing looks up the name by kind, reading the kind by name, and a
// malformed line is answered with the usage.
constexpr EventSyntax kEvents[] = {
    {RawEventKind::PointerDown, "pointer-down", "pointer-down BUTTON X Y"},
    {RawEventKind::PointerMove, "pointer-move", "pointer-move X Y"},
    {RawEventKind::PointerUp, "pointer-up", "pointer-up BUTTON X Y"},
    {RawEventKind::TouchDown, "touch-down", "touch-down FINGER X Y TAPS"},
    {RawEventKind::TouchMove, "touch-move", "touch-move FINGER X Y"},
    {RawEventKind::TouchUp, "touch-up", "touch-up FINGER X Y"},
    {RawEventKind::TouchCancel, "touch-cancel", "touch-cancel FINGER X Y"},
    {RawEventKind::Acceleration, "tilt", "tilt X Y Z"},
};

const EventSyntax& syntaxOf(RawEventKind kind) {
  for (const EventSyntax& s : kEvents)
    if (s.kind == kind) return s;
  // A kind without a row gets the first one, so a new kind needs its row in the table before it
  // can be written under its own name.
  return kEvents[0];
}

// Whether the line carries a button or finger number before its position. readEvent and writeEvent
// both ask here, which keeps the two in step.
bool hasId(RawEventKind k) { return k != RawEventKind::PointerMove && k != RawEventKind::Acceleration; }

std::string num(float v) { return ValueText::formatFloat(v); }

// The words are views into `s`, so they last only as long as its characters stay in place.
std::vector<std::string_view> splitWords(std::string_view s) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\r')) ++i;
    size_t j = i;
    while (j < s.size() && s[j] != ' ' && s[j] != '\t' && s[j] != '\r') ++j;
    if (j > i) words.push_back(s.substr(i, j - i));
    i = j;
  }
  return words;
}

// Covers the whole uint64_t range, which the signed ValueText::parseInt cannot. Either sign is
// refused, as from_chars takes none for an unsigned type.
std::optional<uint64_t> parseUnsigned(std::string_view s) {
  uint64_t v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// Reads the file line by line, skipping blank lines and comments, and words
// its complaints with the file's name and the line.
class LineReader {
public:
  LineReader(std::istream& in, const std::string& name) : in_(in), name_(name) {}

  // The words of the next line that has any; false at the end of the file.
  bool next() {
    while (std::getline(in_, text_)) {
      // Skipped lines are counted too, so the number in a message matches the one a text editor
      // shows.
      ++line_;
      std::string_view t = ValueText::trim(text_);
      if (t.empty() || t.front() == '#') continue;
      // These views point into text_: the next call to next() overwrites it, so a caller must copy
      // any word it wants to keep.
      words_ = splitWords(t);
      return true;
    }
    words_.clear();
    text_.clear();
    // What was missing would have come on the line after the last one.
    if (!atEnd_) ++line_;
    atEnd_ = true;
    return false;
  }
  const std::vector<std::string_view>& words() const { return words_; }
  // The line after its first `n` words, as it stands (inner spaces kept).
  std::string_view rest(size_t n) const {
    // Starts from the whole line again rather than joining words_, which would lose the spacing.
    // For `3 set a.b x  y`, rest(2) is `a.b x  y` with both inner spaces.
    std::string_view t = ValueText::trim(text_);
    for (size_t i = 0; i < n && !t.empty(); ++i) {
      size_t j = 0;
      while (j < t.size() && t[j] != ' ' && t[j] != '\t' && t[j] != '\r') ++j;
      t = ValueText::trim(t.substr(j));
    }
    return t;
  }
  int line() const { return line_; }

  [[noreturn]] void fail(std::string_view expected) const {
    // At the end of the file text_ is empty, so the message names the end instead of quoting a
    // line.
    std::string got = atEnd_ ? "the end of the file" : "\"" + std::string(ValueText::trim(text_)) + "\"";
    // The whole message is escaped, since the file name and the quoted line both come from
    // outside.
    throw InputRecordingError(ValueText::printable(name_ + ":" + std::to_string(line_) + ": expected " +
                                                   std::string(expected) + ", got " + got),
                              line_);
  }
  // For a line that is well formed but contradicts something, such as an earlier line or the
  // supported version: the reason says it all, so the line is not quoted.
  [[noreturn]] void failPlain(const std::string& why) const {
    throw InputRecordingError(ValueText::printable(name_ + ":" + std::to_string(line_) + ": " + why), line_);
  }

private:
  std::istream& in_;
  // A reference, not a copy: the name must outlive the reader, as the parameter of
  // InputRecording::read does.
  const std::string& name_;
  std::string text_;
  std::vector<std::string_view> words_;
  int line_ = 0;
  bool atEnd_ = false;
};

// `word KEY VALUE...` with exactly `count` values after the key.
void expectLine(LineReader& r, std::string_view key, size_t count, std::string_view usage) {
  // The tests run left to right, so words()[0] is looked at only after a line was read and its
  // word count is right.
  if (!r.next() || r.words().size() != count + 1 || r.words()[0] != key) r.fail(usage);
}

// `key TEXT...`: the rest of the line, which must not be empty.
std::string expectText(LineReader& r, std::string_view key, std::string_view usage) {
  if (!r.next() || r.words().size() < 2 || r.words()[0] != key) r.fail(usage);
  // Copied into a string because the view would not survive the next line.
  return std::string(r.rest(1));
}

std::optional<uint64_t> parseHex(std::string_view s) {
  uint64_t v = 0;
  // Exactly the width that InputRecording::hex writes, so a hash that lost a digit is refused
  // instead of being read as a smaller number.
  if (s.size() != 16) return std::nullopt;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, 16);
  if (ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
  return v;
}

uint64_t expectHex(const LineReader& r, std::string_view word, std::string_view usage) {
  auto v = parseHex(word);
  if (!v) r.fail(usage);
  // fail never returns, so a value is present here.
  return *v;
}

void readVersion(LineReader& r) {
  const std::string header = std::string(kMagic) + " " + std::to_string(InputRecording::kVersion);
  expectLine(r, kMagic, 1, "\"" + header + "\" (a recorded session)");
  // The number is parsed before it is judged, so text that is no version at all gets the usage
  // message, while a real but different version gets an explanation of its own below.
  auto version = ValueText::parseInt(r.words()[1], 1, INT32_MAX);
  if (!version) r.fail("\"" + header + "\" (a recorded session)");
  if (*version == 1)
    r.failPlain("the recording is in version 1 of the format, which kept only the raw input: its replay could "
                "play another game. This build replays version " +
                std::to_string(InputRecording::kVersion) + "; record the session again");
  if (*version != InputRecording::kVersion)
    r.failPlain("the recording is in version " + std::to_string(*version) +
                " of the format; this build reads version " + std::to_string(InputRecording::kVersion));
}

// Quoted text: "..." with \" \\ \n \t \r and \xHH. Returns the text and
// moves `at` past the closing quote; nullopt when it is not one.
std::optional<std::string> unquote(std::string_view s, size_t& at) {
  // `at` changes only on success, when it lands just past the closing quote; on failure the
  // caller's position is as it was.
  if (at >= s.size() || s[at] != '"') return std::nullopt;
  std::string out;
  for (size_t i = at + 1; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '"') {
      at = i + 1;
      return out;
    }
    if (c != '\\') {
      out += c;
      continue;
    }
    // A backslash as the last character has nothing to escape.
    if (++i >= s.size()) return std::nullopt;
    switch (s[i]) {
      case '"': out += '"'; break;
      case '\\': out += '\\'; break;
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case 'r': out += '\r'; break;
      case 'x': {
        unsigned v = 0;
        // i stands on the 'x', so both hex digits exist only if i + 2 is still inside the text.
        if (i + 2 >= s.size()) return std::nullopt;
        auto [end, ec] = std::from_chars(s.data() + i + 1, s.data() + i + 3, v, 16);
        // Both characters must be hex digits: for \x4g the parser stops after the 4, so `end`
        // falls one short.
        if (ec != std::errc{} || end != s.data() + i + 3) return std::nullopt;
        out += static_cast<char>(v);
        // Skips the two digits; the loop's own step then leaves the last one behind.
        i += 2;
        break;
      }
      default: return std::nullopt;
    }
  }
  // The text ran out before a closing quote.
  return std::nullopt;
}

std::string quote(std::string_view s) {
  std::string out = "\"";
  // Unsigned on purpose: where char is signed, bytes from 0x80 up would be negative and fall under
  // the c < 0x20 test, breaking up UTF-8 text.
  for (unsigned char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      // Line ends have to be escaped because the reader works line by line; a raw one would split
      // the value in two.
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      default:
        if (c < 0x20 || c == 0x7f) {
          char b[8];
          std::snprintf(b, sizeof b, "\\x%02x", c);
          out += b;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

void skipSpaces(std::string_view s, size_t& at) {
  while (at < s.size() && (s[at] == ' ' || s[at] == '\t')) ++at;
}

// One value of the store: text "KEY" "TEXT" or int "KEY" N.
InputRecording::StoredValue readStoredValue(LineReader& r) {
  constexpr std::string_view usage = "a stored value (text \"KEY\" \"TEXT\" or int \"KEY\" N)";
  // next() returns true only for a line with at least one word, so words()[0] exists here.
  if (!r.next() || (r.words()[0] != "text" && r.words()[0] != "int")) r.fail(usage);
  InputRecording::StoredValue v;
  v.isInt = r.words()[0] == "int";
  // Works on the raw rest of the line, not on the words, since quoted text may contain spaces. In
  // `text "best name" "A B"` the key ends at offset 11 and the second quote opens at 12.
  const std::string_view rest = r.rest(1);
  size_t at = 0;
  auto key = unquote(rest, at);
  if (!key) r.fail(usage);
  v.key = *key;
  skipSpaces(rest, at);
  if (v.isInt) {
    auto n = ValueText::parseInt(rest.substr(at), INT64_MIN, INT64_MAX);
    if (!n || at == rest.size()) r.fail(usage);
    v.number = *n;
    return v;
  }
  auto text = unquote(rest, at);
  // The rest is already trimmed, so anything after the closing quote is an error.
  if (!text || at != rest.size()) r.fail(usage);
  v.text = *text;
  return v;
}

void readStore(LineReader& r, InputRecording& rec) {
  constexpr std::string_view usage = "\"store fresh\" or \"store N\" with the number of stored values";
  expectLine(r, "store", 1, usage);
  if (r.words()[1] == "fresh") {
    // Not the same as "store 0", which leaves the flag false with an empty list of values.
    rec.freshStore = true;
    return;
  }
  auto n = ValueText::parseInt(r.words()[1], 0, 1'000'000);
  if (!n) r.fail(usage);
  rec.freshStore = false;
  // The list grows as lines are read, so a count larger than the lines present fails at the first
  // missing value without first reserving room for them all.
  for (int64_t i = 0; i < *n; ++i) rec.store.push_back(readStoredValue(r));
}

void readHeader(LineReader& r, InputRecording& rec) {
  // The version comes first, so a recording in another format is named as such before any of its
  // other lines can be found wrong. The order of the lines from here on is fixed and must match
  // writeHeader.
  readVersion(r);
  rec.madeBy = expectText(r, "made-by", "\"made-by PROGRAM\"");

  expectLine(r, "seed", 1, "\"seed N\" with a whole number N of at least 0");
  auto seed = parseUnsigned(r.words()[1]);
  if (!seed) r.fail("\"seed N\" with a whole number N of at least 0");
  rec.seed = *seed;

  // The limit in the message comes from the same constant as the test below, so the two cannot
  // drift apart.
  const std::string dtUsage = "\"frame-dt SECONDS\" with a number of seconds above 0 and at most " +
                              ValueText::formatFloat(InputRecording::kMaxFrameDt, true);
  expectLine(r, "frame-dt", 1, dtUsage);
  auto dt = ValueText::parseFloat(r.words()[1]);
  if (!dt || !(*dt > 0 && *dt <= InputRecording::kMaxFrameDt)) r.fail(dtUsage);
  rec.frameDt = *dt;

  expectLine(r, "screen", 2, "\"screen WIDTH HEIGHT\" in whole pixels above 0");
  // Each side may be 1 to 65536 pixels.
  auto w = ValueText::parseInt(r.words()[1], 1, 1 << 16);
  auto h = ValueText::parseInt(r.words()[2], 1, 1 << 16);
  if (!w || !h) r.fail("\"screen WIDTH HEIGHT\" in whole pixels above 0");
  rec.screenWidth = static_cast<int>(*w);
  rec.screenHeight = static_cast<int>(*h);

  constexpr std::string_view contentUsage = "\"content HEX\" with the content's identity in 16 hex digits";
  expectLine(r, "content", 1, contentUsage);
  rec.content = expectHex(r, r.words()[1], contentUsage);
  rec.scene = expectText(r, "scene", "\"scene NAME\"");
  expectLine(r, "autoplay", 1, "\"autoplay on\" or \"autoplay off\"");
  if (r.words()[1] != "on" && r.words()[1] != "off") r.fail("\"autoplay on\" or \"autoplay off\"");
  rec.autoplay = r.words()[1] == "on";
  expectLine(r, "display", 1, "\"display window\" or \"display headless\"");
  if (r.words()[1] != "window" && r.words()[1] != "headless") r.fail("\"display window\" or \"display headless\"");
  rec.window = r.words()[1] == "window";
  readStore(r, rec);
}

const EventSyntax* findEvent(std::string_view name) {
  for (const EventSyntax& s : kEvents)
    if (s.name == name) return &s;
  return nullptr;
}

// One event line after its frame number: words[1] is the event's name.
RawEvent readEvent(const LineReader& r, const EventSyntax& syntax) {
  const auto& w = r.words();
  const std::string usage = "\"FRAME " + std::string(syntax.usage) + "\"";
  const RawEventKind k = syntax.kind;
  // The values after the frame and the name: 3 for a tilt, 2 for pointer-move, 3 for the other
  // kinds with an id, and one more for touch-down, whose tap count adds the comparison's 1. A
  // touch-down line therefore has 4 + 2 = 6 words.
  const size_t values = k == RawEventKind::Acceleration ? 3 : (hasId(k) ? 3 : 2) + (k == RawEventKind::TouchDown);
  if (w.size() != values + 2) r.fail(usage);
  RawEvent e;
  e.kind = k;
  size_t at = 2;
  // Each call takes the next word, so the calls below must follow the order of the values on the
  // line. The count test above keeps `at` inside the words.
  auto number = [&](std::string_view what) {
    // Positions and tilts are floats: a larger number would play as infinity.
    auto v = ValueText::parseFloat(w[at++]);
    if (!v || std::abs(*v) > std::numeric_limits<float>::max())
      r.fail(usage + " with " + std::string(what) + " a finite number");
    return static_cast<float>(*v);
  };
  if (k == RawEventKind::Acceleration) {
    e.acceleration.x = number("X");
    e.acceleration.y = number("Y");
    e.acceleration.z = number("Z");
    return e;
  }
  if (hasId(k)) {
    const bool pointer = k == RawEventKind::PointerDown || k == RawEventKind::PointerUp;
    // A pointer event carries a button, 0 to 2; a touch carries a finger number with no such small
    // limit.
    auto id = ValueText::parseInt(w[at++], 0, pointer ? 2 : INT32_MAX);
    if (!id) r.fail(usage + (pointer ? " with BUTTON 0, 1 or 2" : " with FINGER a whole number of at least 0"));
    e.id = static_cast<int>(*id);
  }
  e.position.x = number("X");
  e.position.y = number("Y");
  if (k == RawEventKind::TouchDown) {
    auto taps = ValueText::parseInt(w[at++], 1, INT32_MAX);
    if (!taps) r.fail(usage + " with TAPS a whole number of at least 1");
    e.tapCount = static_cast<int>(*taps);
  }
  return e;
}

struct ActionSyntax {
  InputRecording::ActionKind kind;
  std::string_view name;
  std::string_view usage;
};

// Used by findAction for reading and by actionName for writing. The usage only words the error
// message; what is accepted is decided in actionFits, so a new kind needs a row here and a case
// there.
constexpr ActionSyntax kActions[] = {
    {InputRecording::ActionKind::Call, "call", "call PATH [ARG]"},
    {InputRecording::ActionKind::Set, "set", "set PATH VALUE"},
    {InputRecording::ActionKind::StoreSet, "store-set", "store-set KEY TEXT"},
    {InputRecording::ActionKind::StoreSetInt, "store-setint", "store-setint KEY N"},
    {InputRecording::ActionKind::Load, "load", "load SCENE"},
    {InputRecording::ActionKind::Autoplay, "autoplay", "autoplay on|off|slips on|slips off"},
    {InputRecording::ActionKind::AppPause, "app-pause", "app-pause on|off"},
};

const ActionSyntax* findAction(std::string_view name) {
  for (const ActionSyntax& s : kActions)
    if (s.name == name) return &s;
  return nullptr;
}

// Whether the arguments are what the item takes; words[1] is its name.
bool actionFits(InputRecording::ActionKind kind, const std::vector<std::string_view>& w, std::string_view text) {
  using K = InputRecording::ActionKind;
  // The caller must have made sure of two words, frame and name, or this unsigned subtraction
  // would wrap around to a huge count.
  const size_t args = w.size() - 2;
  switch (kind) {
    case K::Call:
    case K::Load: return args >= 1;
    // A path and a value of one or more words, so a vector with spaces in it fits.
    case K::Set: return args >= 2;
    // The key alone is enough: that stores an empty text.
    case K::StoreSet: return args >= 1;
    // The words are FRAME, store-setint, KEY and N, so N is w[3]; it is looked at only once the
    // count is known to be right.
    case K::StoreSetInt: return args == 2 && ValueText::parseInt(w[3], INT64_MIN, INT64_MAX).has_value();
    // Compared with the raw text, so "slips on" must have exactly one space between its words.
    case K::Autoplay: return text == "on" || text == "off" || text == "slips on" || text == "slips off";
    case K::AppPause: return text == "on" || text == "off";
  }
  return false;
}

const std::string_view kItems =
    "an item (pointer-down, pointer-move, pointer-up, touch-down, touch-move, touch-up, touch-cancel, tilt, call, "
    "set, store-set, store-setint, load, autoplay, app-pause, hash or part)";

// hash HEX, or part HEX NAME, which belongs to the check of its frame.
void readCheckLine(LineReader& r, InputRecording& rec, int64_t frame) {
  const auto& w = r.words();
  if (w[1] == "hash") {
    if (w.size() != 3) r.fail("\"FRAME hash HEX\" with 16 hex digits");
    // Looking at the last check is enough: frames never go back, so an earlier check for this
    // frame can only be the latest one.
    if (!rec.checks.empty() && rec.checks.back().frame == frame)
      r.failPlain("a second hash for frame " + std::to_string(frame));
    rec.checks.push_back({frame, expectHex(r, w[2], "\"FRAME hash HEX\" with 16 hex digits"), {}});
    return;
  }
  if (w.size() < 4) r.fail("\"FRAME part HEX NAME\"");
  if (rec.checks.empty() || rec.checks.back().frame != frame)
    r.failPlain("a part of the state for frame " + std::to_string(frame) + " without its \"hash\" line before it");
  // The name is taken from the raw line and may contain spaces, which is why it stands last, after
  // the hash.
  rec.checks.back().changed.push_back({std::string(r.rest(3)), expectHex(r, w[2], "\"FRAME part HEX NAME\"")});
}

void readEnd(LineReader& r, InputRecording& rec, int64_t last, int64_t lastBetween) {
  constexpr int64_t kMax = InputRecording::kMaxFrames;
  const std::string endUsage =
      "\"end FRAMES HEX\" with a whole number of frames of at most " + std::to_string(kMax) + " and the final hash";
  const auto& w = r.words();
  if (w.size() != 3) r.fail(endUsage);
  auto n = ValueText::parseInt(w[1], 0, kMax);
  if (!n) r.fail(endUsage);
  rec.endHash = expectHex(r, w[2], endUsage);
  // `last` is the index of a frame that has input or a check, so the count must be above it: an
  // event in frame 9 needs at least 10 frames. With no such item it is -1, and a count of 0
  // passes.
  if (*n <= last)
    r.failPlain("the items reach frame " + std::to_string(last) + ", so the recording covers at least " +
                std::to_string(last + 1) + " frames, not " + std::to_string(*n));
  // A command runs before its frame, so its number may equal the count: one at frame 10 fits a
  // recording of 10 frames, coming after the last of them.
  if (*n < lastBetween)
    r.failPlain("a command comes before frame " + std::to_string(lastBetween) + ", so the recording covers at least " +
                std::to_string(lastBetween) + " frames, not " + std::to_string(*n));
  rec.frameCount = *n;
}

void readItems(LineReader& r, InputRecording& rec) {
  const std::string expected = std::string(kItems) + " after its frame, or \"end FRAMES HEX\"";
  constexpr int64_t kMax = InputRecording::kMaxFrames;
  // `last` follows events and checks, `lastBetween` commands, and `previous` any item. The first
  // two set different lower limits for the frame count in readEnd; the third keeps the order.
  // Starting at -1 lets the first item be in frame 0.
  int64_t last = -1, lastBetween = -1, previous = -1;
  while (true) {
    if (!r.next()) r.fail(expected + " (the recording was cut short)");
    const auto& w = r.words();
    // "end" is tested before the frame number is parsed, as it is the one line here that does not
    // begin with a frame.
    if (w[0] == "end") return readEnd(r, rec, last, lastBetween);
    // An item's frame is one the recording covers, or its count for a command after the last frame.
    auto frame = ValueText::parseInt(w[0], 0, kMax);
    if (!frame) r.fail(expected + " (frames count from 0 to " + std::to_string(kMax - 1) + ")");
    if (*frame < previous)
      r.failPlain("frame " + std::to_string(*frame) + " comes after frame " + std::to_string(previous) +
                  "; the frames of a recording never go back");
    // From here on w[1] exists, which findAction, actionFits and readCheckLine rely on.
    if (w.size() < 2) r.fail(expected);
    previous = *frame;
    if (const ActionSyntax* action = findAction(w[1])) {
      const std::string_view text = r.rest(2);
      if (!actionFits(action->kind, w, text)) r.fail("\"FRAME " + std::string(action->usage) + "\"");
      // The text is copied into the action, since `text` views the line that the next turn of the
      // loop replaces.
      rec.actions.push_back({*frame, action->kind, std::string(text)});
      lastBetween = *frame;
      continue;
    }
    // Frame kMax was let through above for commands only; input and checks need a frame that is
    // really played.
    if (*frame == kMax) r.fail(expected + " (frames count from 0 to " + std::to_string(kMax - 1) + ")");
    last = *frame;
    if (w[1] == "hash" || w[1] == "part") {
      readCheckLine(r, rec, *frame);
      continue;
    }
    const EventSyntax* syntax = findEvent(w[1]);
    if (!syntax) r.fail(kItems);
    rec.add(*frame, readEvent(r, *syntax));
  }
}

void writeEvent(std::ostream& out, const InputRecording::Entry& entry) {
  const RawEvent& e = entry.event;
  out << entry.frame << " " << syntaxOf(e.kind).name;
  // The fields below go out in the order in which readEvent takes them; a change to one needs the
  // same change in the other.
  if (e.kind == RawEventKind::Acceleration) {
    out << " " << num(e.acceleration.x) << " " << num(e.acceleration.y) << " " << num(e.acceleration.z) << "\n";
    return;
  }
  if (hasId(e.kind)) out << " " << e.id;
  out << " " << num(e.position.x) << " " << num(e.position.y);
  if (e.kind == RawEventKind::TouchDown) out << " " << e.tapCount;
  out << "\n";
}

void writeCheck(std::ostream& out, const InputRecording::Check& check) {
  // The hash line goes first because readCheckLine refuses a part whose frame has no check yet.
  out << check.frame << " hash " << InputRecording::hex(check.hash) << "\n";
  for (const InputRecording::Part& part : check.changed)
    out << check.frame << " part " << InputRecording::hex(part.hash) << " " << part.name << "\n";
}

void writeHeader(std::ostream& out, const InputRecording& rec) {
  // An empty made-by is written as "runner", since expectText refuses a key with nothing after it.
  // The lines must stay in the order readHeader expects.
  out << kMagic << " " << InputRecording::kVersion << "\n"
      << "made-by " << (rec.madeBy.empty() ? std::string("runner") : rec.madeBy) << "\n"
      << "seed " << rec.seed << "\n"
      << "frame-dt " << ValueText::formatFloat(rec.frameDt, true) << "\n"
      << "screen " << rec.screenWidth << " " << rec.screenHeight << "\n"
      << "content " << InputRecording::hex(rec.content) << "\n"
      << "scene " << rec.scene << "\n"
      << "autoplay " << (rec.autoplay ? "on" : "off") << "\n"
      << "display " << (rec.window ? "window" : "headless") << "\n";
  if (rec.freshStore) {
    out << "store fresh\n";
    return;
  }
  // The count goes ahead of the values because the reader uses it, not a closing mark, to know
  // where they stop.
  out << "store " << rec.store.size() << "\n";
  for (const InputRecording::StoredValue& v : rec.store) {
    // The number stands bare, while keys and texts are quoted so that spaces and line ends in them
    // survive.
    if (v.isInt) out << "int " << quote(v.key) << " " << v.number << "\n";
    else out << "text " << quote(v.key) << " " << quote(v.text) << "\n";
  }
}

}  // namespace

const char* InputRecording::actionName(ActionKind kind) {
  // data() serves as a C string here only because each name in the table is a whole literal with
  // its closing NUL.
  for (const ActionSyntax& s : kActions)
    if (s.kind == kind) return s.name.data();
  return "call";
}

std::string InputRecording::hex(uint64_t value) {
  char digits[24];
  // Padded with zeros to 16 digits, the length parseHex insists on: 255 becomes 00000000000000ff.
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(value));
  return digits;
}

void InputRecording::write(std::ostream& out) const {
  writeHeader(out, *this);
  // Frame by frame: what came before the frame, its input, its check.
  size_t a = 0, e = 0, c = 0;
  // Each turn picks the smallest frame at the front of the three lists and writes everything they
  // hold for it. With an action at 5, events at 3 and 5 and a check at 3, the order is event 3,
  // check 3, action 5, event 5. Each list must already be ordered by frame, or the output would go
  // back and be refused on reading.
  for (;;) {
    int64_t frame = INT64_MAX;
    if (a < actions.size()) frame = std::min(frame, actions[a].frame);
    if (e < entries.size()) frame = std::min(frame, entries[e].frame);
    if (c < checks.size()) frame = std::min(frame, checks[c].frame);
    // No list lowered the start value, so all three are used up.
    if (frame == INT64_MAX) break;
    for (; a < actions.size() && actions[a].frame == frame; ++a)
      out << frame << " " << actionName(actions[a].kind) << " " << actions[a].text << "\n";
    for (; e < entries.size() && entries[e].frame == frame; ++e) writeEvent(out, entries[e]);
    for (; c < checks.size() && checks[c].frame == frame; ++c) writeCheck(out, checks[c]);
  }
  out << "end " << frameCount << " " << hex(endHash) << "\n";
}

InputRecording InputRecording::read(std::istream& in, const std::string& name) {
  LineReader reader(in, name);
  InputRecording rec;
  readHeader(reader, rec);
  readItems(reader, rec);
  // Blank lines and comments may still follow "end", as next() skips them; any other line is an
  // error.
  if (reader.next()) reader.fail("nothing after \"end\"");
  return rec;
}

void InputRecording::save(const std::filesystem::path& file) const {
  // Binary mode keeps the line ends as a plain "\n" on every platform.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) throw InputRecordingError("cannot write the recording " + file.string(), 0);
  write(out);
  out.flush();
  // Written data may sit in the stream's buffer, so a full disk can show up only at the flush;
  // testing before it would miss that, and the destructor reports nothing.
  if (!out) throw InputRecordingError("writing the recording " + file.string() + " failed", 0);
}

InputRecording InputRecording::load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw InputRecordingError("cannot read the recording " + file.string(), 0);
  return read(in, file.string());
}

}  // namespace engine
