#include "engine/input/input_recording.h"

#include <charconv>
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
  return kEvents[0];
}

bool hasId(RawEventKind k) { return k != RawEventKind::PointerMove && k != RawEventKind::Acceleration; }

std::string num(float v) { return ValueText::formatFloat(v); }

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
      ++line_;
      std::string_view t = ValueText::trim(text_);
      if (t.empty() || t.front() == '#') continue;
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

  [[noreturn]] void fail(std::string_view expected) const {
    std::string got = atEnd_ ? "the end of the file" : "\"" + std::string(ValueText::trim(text_)) + "\"";
    throw InputRecordingError(
        ValueText::printable(name_ + ":" + std::to_string(line_) + ": expected " + std::string(expected) + ", got " + got),
        line_);
  }
  [[noreturn]] void failPlain(const std::string& why) const {
    throw InputRecordingError(ValueText::printable(name_ + ":" + std::to_string(line_) + ": " + why), line_);
  }

private:
  std::istream& in_;
  const std::string& name_;
  std::string text_;
  std::vector<std::string_view> words_;
  int line_ = 0;
  bool atEnd_ = false;
};

// `word KEY VALUE...` with exactly `count` values after the key.
void expectLine(LineReader& r, std::string_view key, size_t count, std::string_view usage) {
  if (!r.next() || r.words().size() != count + 1 || r.words()[0] != key) r.fail(usage);
}

void readHeader(LineReader& r, InputRecording& rec) {
  const std::string header = std::string(kMagic) + " " + std::to_string(InputRecording::kVersion);
  expectLine(r, kMagic, 1, "\"" + header + "\" (an input recording)");
  auto version = ValueText::parseInt(r.words()[1], 1, INT32_MAX);
  if (!version) r.fail("\"" + header + "\" (an input recording)");
  if (*version != InputRecording::kVersion)
    r.failPlain("the recording is in version " + std::to_string(*version) +
                " of the format; this build reads version " + std::to_string(InputRecording::kVersion));

  expectLine(r, "seed", 1, "\"seed N\" with a whole number N of at least 0");
  auto seed = parseUnsigned(r.words()[1]);
  if (!seed) r.fail("\"seed N\" with a whole number N of at least 0");
  rec.seed = *seed;

  const std::string dtUsage = "\"frame-dt SECONDS\" with a number of seconds above 0 and at most " +
                              ValueText::formatFloat(InputRecording::kMaxFrameDt, true);
  expectLine(r, "frame-dt", 1, dtUsage);
  auto dt = ValueText::parseFloat(r.words()[1]);
  if (!dt || !(*dt > 0 && *dt <= InputRecording::kMaxFrameDt)) r.fail(dtUsage);
  rec.frameDt = *dt;

  expectLine(r, "screen", 2, "\"screen WIDTH HEIGHT\" in whole pixels above 0");
  auto w = ValueText::parseInt(r.words()[1], 1, 1 << 16);
  auto h = ValueText::parseInt(r.words()[2], 1, 1 << 16);
  if (!w || !h) r.fail("\"screen WIDTH HEIGHT\" in whole pixels above 0");
  rec.screenWidth = static_cast<int>(*w);
  rec.screenHeight = static_cast<int>(*h);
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
  const size_t values = k == RawEventKind::Acceleration ? 3 : (hasId(k) ? 3 : 2) + (k == RawEventKind::TouchDown);
  if (w.size() != values + 2) r.fail(usage);
  RawEvent e;
  e.kind = k;
  size_t at = 2;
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

void readEvents(LineReader& r, InputRecording& rec) {
  const std::string_view expected = "an event (\"FRAME pointer-down BUTTON X Y\"...) or \"end FRAMES\"";
  constexpr int64_t kMax = InputRecording::kMaxFrames;
  const std::string endUsage = "\"end FRAMES\" with a whole number of frames of at most " + std::to_string(kMax);
  int64_t last = -1;
  while (true) {
    if (!r.next()) r.fail(std::string(expected) + " (the recording was cut short)");
    const auto& w = r.words();
    if (w[0] == "end") {
      if (w.size() != 2) r.fail(endUsage);
      auto n = ValueText::parseInt(w[1], 0, kMax);
      if (!n) r.fail(endUsage);
      if (*n <= last)
        r.failPlain("the events reach frame " + std::to_string(last) + ", so the recording covers at least " +
                    std::to_string(last + 1) + " frames, not " + std::to_string(*n));
      rec.frameCount = *n;
      return;
    }
    // An event's frame is one the recording covers: below the most "end" allows.
    auto frame = ValueText::parseInt(w[0], 0, kMax - 1);
    if (!frame) r.fail(std::string(expected) + " (frames count from 0 to " + std::to_string(kMax - 1) + ")");
    if (*frame < last)
      r.failPlain("frame " + std::to_string(*frame) + " comes after frame " + std::to_string(last) +
                  "; the frames of a recording never go back");
    if (w.size() < 2) r.fail(expected);
    const EventSyntax* syntax = findEvent(w[1]);
    if (!syntax)
      r.fail("an event name (pointer-down, pointer-move, pointer-up, touch-down, touch-move, touch-up, "
             "touch-cancel or tilt)");
    rec.add(*frame, readEvent(r, *syntax));
    last = *frame;
  }
}

}  // namespace

void InputRecording::write(std::ostream& out) const {
  out << kMagic << " " << kVersion << "\n"
      << "seed " << seed << "\n"
      << "frame-dt " << ValueText::formatFloat(frameDt, true) << "\n"
      << "screen " << screenWidth << " " << screenHeight << "\n";
  for (const Entry& entry : entries) {
    const RawEvent& e = entry.event;
    out << entry.frame << " " << syntaxOf(e.kind).name;
    if (e.kind == RawEventKind::Acceleration) {
      out << " " << num(e.acceleration.x) << " " << num(e.acceleration.y) << " " << num(e.acceleration.z) << "\n";
      continue;
    }
    if (hasId(e.kind)) out << " " << e.id;
    out << " " << num(e.position.x) << " " << num(e.position.y);
    if (e.kind == RawEventKind::TouchDown) out << " " << e.tapCount;
    out << "\n";
  }
  out << "end " << frameCount << "\n";
}

InputRecording InputRecording::read(std::istream& in, const std::string& name) {
  LineReader reader(in, name);
  InputRecording rec;
  readHeader(reader, rec);
  readEvents(reader, rec);
  if (reader.next()) reader.fail("nothing after \"end\"");
  return rec;
}

void InputRecording::save(const std::filesystem::path& file) const {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) throw InputRecordingError("cannot write the input recording " + file.string(), 0);
  write(out);
  out.flush();
  if (!out) throw InputRecordingError("writing the input recording " + file.string() + " failed", 0);
}

InputRecording InputRecording::load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw InputRecordingError("cannot read the input recording " + file.string(), 0);
  return read(in, file.string());
}

}  // namespace engine
