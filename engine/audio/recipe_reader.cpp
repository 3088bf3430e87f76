/*
 * Turns JSON text with named clips into ClipRecipe values, or throws a ContentError naming the
 * file and the place in it. parse checks the outer shape and hands each clip to readClip, which
 * reads the melodies first, settles the clip's length from them or from "seconds", and only then
 * reads the layers, whose default and greatest length depend on it. Each JSON object is wrapped in
 * a Node, which knows its place and does the checks on keys, kinds and ranges. Reading stops at
 * the first problem, so a caller gets the whole list or nothing.
 */
#include "engine/audio/internal/recipe_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/core/float_chars.h"
#include "engine/content/content_error.h"
#include "engine/content/json_reading.h"

namespace engine {

namespace {

using nlohmann::json;
using Wave = ClipRecipe::Wave;

// Longer sounds would belong in a stream, not in memory.
constexpr double kLongestClip = 60;
constexpr double kNyquist = AudioClip::kSampleRate / 2.0;
// Lengths add up from rounded beats: a melody may end this far past its clip.
constexpr double kSlack = 1e-9;

// A range of allowed numbers and how to say it.
struct Range {
  double lo, hi;
  bool loOpen = false;
  bool hiOpen = false;

  // Both ends are included unless their flag is set: kFrequency refuses 0 but takes kNyquist
  // itself. NaN fails the comparisons and is refused.
  bool holds(double v) const { return (loOpen ? v > lo : v >= lo) && (hiOpen ? v < hi : v <= hi); }
  std::string describe() const {
    return "a number from " + JsonReading::numberText(lo) + (loOpen ? " (not included)" : "") + " to " +
           JsonReading::numberText(hi) + (hiOpen ? " (not included)" : "");
  }
};

const Range kVolume{0, 1};
const Range kFrequency{0, kNyquist, true};
// For noise the frequency is how often a new random value is drawn, so it may go up to the full
// sample rate instead of half of it.
const Range kNoiseRate{0, AudioClip::kSampleRate, true};
const Range kDuration{0, kLongestClip, true};
// A start at exactly the longest clip's end is left out, as nothing could sound after it.
const Range kOffset{0, kLongestClip, false, true};
const Range kEnvelopeTime{0, kLongestClip};
// At 0 or 1 a square wave would stay at one level and make no tone, so both ends are left out.
const Range kDuty{0, 1, true, true};
const Range kTempo{0, 1000, true};
const Range kBeats{0, 64, true};

// One JSON object of a recipe, with its place in the file, read key by key.
class Node {
public:
  // Keeps references to the JSON value and the file name, so both must outlive the Node; the place
  // is its own copy. Once this check has passed, the lookups by key can rely on having an object.
  Node(const json& j, std::string place, const std::string& file) : j_(j), place_(std::move(place)), file_(file) {
    if (!j_.is_object()) fail("", std::string("expected an object, found ") + JsonReading::describe(j_));
  }

  const std::string& place() const { return place_; }
  bool has(const char* key) const { return j_.contains(key); }
  const json& at(const char* key) const { return j_.at(key); }
  std::string placeOf(const std::string& key) const { return place_ + ContentError::step(key); }

  // An empty key blames the object itself, which is how a missing key is reported, since it has no
  // place of its own.
  [[noreturn]] void fail(const std::string& key, const std::string& expected) const {
    failAt(key.empty() ? place_ : placeOf(key), expected);
  }
  [[noreturn]] void failAt(const std::string& place, const std::string& expected) const {
    throw ContentError(file_, place, expected);
  }

  // Each reader calls this before it reads values, so a misspelled optional key is an error
  // instead of quietly leaving the default in force.
  void allowOnly(std::initializer_list<std::string_view> keys) const {
    for (const auto& [key, value] : j_.items()) {
      if (std::find(keys.begin(), keys.end(), std::string_view(key)) != keys.end()) continue;
      std::string list;
      for (std::string_view k : keys) list += (list.empty() ? "" : ", ") + std::string(k);
      fail(key, "unknown key \"" + key + "\"; expected one of " + list);
    }
  }

  // The fallback applies only when the key is missing and is not checked against the range; a bad
  // value still fails.
  double number(const char* key, const Range& range, double fallback) const {
    return has(key) ? required(key, range) : fallback;
  }

  double required(const char* key, const Range& range) const {
    if (!has(key)) fail("", "expected \"" + std::string(key) + "\": " + range.describe());
    const json& v = j_.at(key);
    if (!v.is_number()) fail(key, "expected " + range.describe() + ", found " + JsonReading::describe(v));
    const double d = v.get<double>();
    if (!range.holds(d)) fail(key, "expected " + range.describe() + ", found " + JsonReading::numberText(d));
    return d;
  }

  Wave wave() const {
    if (!has("wave")) fail("", "expected \"wave\": sine, square, triangle, saw or noise");
    const json& v = j_.at("wave");
    const std::string s = v.is_string() ? v.get<std::string>() : "";
    if (s == "sine") return Wave::Sine;
    if (s == "square") return Wave::Square;
    if (s == "triangle") return Wave::Triangle;
    if (s == "saw") return Wave::Saw;
    if (s == "noise") return Wave::Noise;
    fail("wave", "expected sine, square, triangle, saw or noise, found " + v.dump());
  }

  // Needs the wave already read. A duty given for another wave is refused, because the oscillator
  // would ignore it.
  double duty(Wave wave) const {
    if (!has("duty")) return 0.5;
    if (wave != Wave::Square) fail("duty", "a duty cycle belongs to a square wave only");
    return required("duty", kDuty);
  }

  // Missing keys keep the defaults of ClipRecipe::Envelope. The times are checked one by one, not
  // against the sound's length: the synthesizer scales them down together, so attack 1, decay 1
  // and release 2 on a 2 s sound play as 0.5, 0.5 and 1.
  ClipRecipe::Envelope envelope() const {
    ClipRecipe::Envelope e;
    if (!has("envelope")) return e;
    Node n(j_.at("envelope"), placeOf("envelope"), file_);
    n.allowOnly({"attack", "decay", "sustain", "release"});
    e.attack = n.number("attack", kEnvelopeTime, e.attack);
    e.decay = n.number("decay", kEnvelopeTime, e.decay);
    e.sustain = n.number("sustain", kVolume, e.sustain);
    e.release = n.number("release", kEnvelopeTime, e.release);
    return e;
  }

  const std::string& file() const { return file_; }

private:
  const json& j_;
  std::string place_;
  const std::string& file_;
};

// "C4", "F#3:2", "-:0.5": a note or a rest, and its length in beats.
std::vector<ClipRecipe::Note> readNotes(const Node& melody, double defaultBeats) {
  const json& v = melody.at("notes");
  if (!v.is_string())
    melody.fail("notes",
                std::string("expected a string of notes like \"C4 E4 G4:2 - C5\", found ") + JsonReading::describe(v));
  std::istringstream words(v.get<std::string>());
  std::vector<ClipRecipe::Note> notes;
  std::string word;
  bool sounds = false;
  while (words >> word) {
    const size_t colon = word.find(':');
    // Without a colon, substr takes the whole word.
    const std::string name = word.substr(0, colon);
    ClipRecipe::Note note;
    note.beats = defaultBeats;
    // Rests count too, so the number in an error is the word's position in the string, from 1.
    const std::string which = "note " + std::to_string(notes.size() + 1) + " \"" + word + "\": ";
    if (colon != std::string::npos) {
      const std::string beats = word.substr(colon + 1);
      double b = 0;
      // The number must use up all the text after the first colon, so "C4:2x" and "C4:2:1" are
      // refused.
      auto [end, ec] = FloatChars::fromChars(beats.data(), beats.data() + beats.size(), b);
      if (ec != std::errc() || end != beats.data() + beats.size() || !kBeats.holds(b))
        melody.fail("notes", which + "expected a length in beats after the colon, " + kBeats.describe());
      note.beats = b;
    }
    // A rest keeps the note's default frequency, but its beats still push the later notes back.
    if (name != "-") {
      auto f = RecipeReader::noteFrequency(name);
      if (!f) melody.fail("notes", which + "expected a note like C4, F#3 or Bb2, or - for a rest");
      note.freq = *f;
      sounds = true;
    }
    notes.push_back(note);
  }
  if (!sounds) melody.fail("notes", "expected at least one note (rests alone make no melody)");
  return notes;
}

ClipRecipe::Melody readMelody(const Node& n) {
  n.allowOnly({"wave", "tempo", "notes", "beats", "volume", "duty", "start", "envelope"});
  ClipRecipe::Melody m;
  m.wave = n.wave();
  m.tempo = n.required("tempo", kTempo);
  m.volume = n.number("volume", kVolume, 1);
  m.duty = n.duty(m.wave);
  m.start = n.number("start", kOffset, 0);
  m.envelope = n.envelope();
  if (!n.has("notes")) n.fail("", "expected \"notes\": a string of notes like \"C4 E4 G4:2 - C5\"");
  // "beats" is the length of notes that give none: with 0.5, "C4 E4:2 -" lasts 0.5 + 2 + 0.5 = 3
  // beats. Whether the melody fits its clip is checked later, in clipLength.
  m.notes = readNotes(n, n.number("beats", kBeats, 1));
  return m;
}

ClipRecipe::Layer readLayer(const Node& n, double clipSeconds) {
  n.allowOnly({"wave", "freq", "freqEnd", "sweep", "volume", "duty", "start", "seconds", "envelope"});
  ClipRecipe::Layer l;
  l.wave = n.wave();
  const Range& band = l.wave == Wave::Noise ? kNoiseRate : kFrequency;
  // Noise may leave out "freq". The fallback 0 lies outside the band on purpose: it tells the
  // oscillator to draw a fresh value for every sample.
  if (l.wave == Wave::Noise) l.freq = n.number("freq", band, 0);
  else l.freq = n.required("freq", band);
  // A tone without "freq" has already failed above, so this concerns noise only. With both ends
  // given, both are above 0, which the exponential sweep needs for its ratio freqEnd / freq.
  if (n.has("freqEnd") && !n.has("freq")) n.fail("freqEnd", "a sweep needs \"freq\" to start from");
  // An end equal to the start means a steady frequency.
  l.freqEnd = n.number("freqEnd", band, l.freq);
  if (n.has("sweep")) {
    const json& s = n.at("sweep");
    if (s == "linear") l.sweep = ClipRecipe::Sweep::Linear;
    else if (s == "exponential") l.sweep = ClipRecipe::Sweep::Exponential;
    else n.fail("sweep", "expected linear or exponential, found " + s.dump());
    if (!n.has("freqEnd")) n.fail("sweep", "a sweep needs \"freqEnd\" to end at");
  }
  l.volume = n.number("volume", kVolume, 1);
  l.duty = n.duty(l.wave);
  l.start = n.number("start", kOffset, 0);
  if (l.start >= clipSeconds)
    n.fail("start", "expected a start before the clip's end at " + JsonReading::numberText(clipSeconds) + " s");
  // A layer without a length runs to the clip's end: started at 0.5 in a 2 s clip, it lasts 1.5 s.
  l.seconds = n.number("seconds", kDuration, clipSeconds - l.start);
  // The slack lets through sums that are over by rounding alone, such as 0.1 + 0.2 against 0.3.
  if (l.start + l.seconds > clipSeconds + kSlack)
    n.fail("seconds", "the layer ends at " + JsonReading::numberText(l.start + l.seconds) +
                          " s, after the clip's end at " + JsonReading::numberText(clipSeconds) + " s");
  l.envelope = n.envelope();
  return l;
}

// Takes a single melody object or an array of them. Only array entries get their index added to
// the place, so errors point at what the file really holds.
std::vector<ClipRecipe::Melody> readMelodies(const Node& clip) {
  std::vector<ClipRecipe::Melody> out;
  if (!clip.has("melody")) return out;
  const json& v = clip.at("melody");
  const std::string place = clip.placeOf("melody");
  if (v.is_array()) {
    if (v.empty()) clip.fail("melody", "expected at least one melody");
    for (size_t i = 0; i < v.size(); ++i)
      out.push_back(readMelody(Node(v[i], place + "/" + std::to_string(i), clip.file())));
  } else {
    out.push_back(readMelody(Node(v, place, clip.file())));
  }
  return out;
}

// A stated "seconds" wins and may be longer than the melodies, leaving silence at the end, but not
// shorter. Without it, the clip ends with the melody that ends last: ends at 3 s and 5 s give 5 s.
double clipLength(const Node& clip, const std::vector<ClipRecipe::Melody>& melodies) {
  double longest = 0;
  for (const auto& m : melodies) longest = std::max(longest, m.start + m.seconds());
  if (clip.has("seconds")) {
    const double s = clip.required("seconds", kDuration);
    for (size_t i = 0; i < melodies.size(); ++i) {
      const double end = melodies[i].start + melodies[i].seconds();
      if (end > s + kSlack)
        clip.failAt(clip.placeOf("melody") + (clip.at("melody").is_array() ? "/" + std::to_string(i) : ""),
                    "the melody ends at " + JsonReading::numberText(end) + " s, after the clip's end at " +
                        JsonReading::numberText(s) + " s");
    }
    return s;
  }
  if (melodies.empty())
    clip.fail("", "expected \"seconds\": the clip's length (only a clip with a melody may leave it out)");
  // A length worked out from melodies has not passed through kDuration, so the limit is checked
  // here.
  if (longest > kLongestClip)
    clip.fail("melody", "the melody lasts " + JsonReading::numberText(longest) + " s; clips are at most " +
                            JsonReading::numberText(kLongestClip) + " s");
  return longest;
}

// A fixed seed for a clip that names none, the same on every machine and
// every run (std::hash gives no such promise).
uint64_t seedOf(const std::string& name) {
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : name) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

ClipRecipe readClip(const std::string& name, const Node& n) {
  n.allowOnly({"seconds", "volume", "seed", "layers", "melody"});
  if (name.empty()) n.fail("", "expected a clip name");
  ClipRecipe r;
  r.name = name;
  r.melodies = readMelodies(n);
  r.seconds = clipLength(n, r.melodies);
  r.volume = n.number("volume", kVolume, 1);
  r.seed = seedOf(name);
  if (n.has("seed")) {
    const json& s = n.at("seed");
    // Checking the parsed kind refuses -1 and 1.5 instead of converting them.
    if (!s.is_number_unsigned())  // non-negative whole numbers parse as unsigned
      n.fail("seed", std::string("expected a whole number from 0, found ") +
                         (s.is_number() ? s.dump() : JsonReading::describe(s)));
    r.seed = s.get<uint64_t>();
  }
  if (n.has("layers")) {
    const json& layers = n.at("layers");
    if (!layers.is_array() || layers.empty()) n.fail("layers", "expected an array of one or more layers");
    for (size_t i = 0; i < layers.size(); ++i)
      r.layers.push_back(
          readLayer(Node(layers[i], n.placeOf("layers") + "/" + std::to_string(i), n.file()), r.seconds));
  }
  if (r.layers.empty() && r.melodies.empty())
    n.fail("", "expected \"layers\" or \"melody\": a clip needs something to sound");
  return r;
}

}  // namespace

std::vector<ClipRecipe> RecipeReader::parse(std::string_view text, const std::string& file) {
  const json doc = JsonReading::parseText(text, file);
  if (!doc.is_object() || !doc.contains("clips"))
    throw ContentError(file, "", "expected {\"clips\": {NAME: CLIP, ...}}");
  Node top(doc, "", file);
  top.allowOnly({"clips"});
  const json& clips = doc.at("clips");
  if (!clips.is_object())
    top.fail("clips", std::string("expected an object of clips by name, found ") + JsonReading::describe(clips));
  std::vector<ClipRecipe> out;
  // nlohmann's default object is sorted by key, so clips come out in order of name, not in file
  // order.
  for (const auto& [name, clip] : clips.items())
    out.push_back(readClip(name, Node(clip, top.placeOf("clips") + ContentError::step(name), file)));
  return out;
}

std::vector<ClipRecipe> RecipeReader::readFile(const std::filesystem::path& path) {
  return parse(JsonReading::readText(path, path.string()), path.string());
}

// Accepts a capital letter A to G, an optional # or b, and one octave digit from 0 to 8; all else
// gives nullopt.
std::optional<double> RecipeReader::noteFrequency(std::string_view name) {
  static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2 || name.size() > 3 || name[0] < 'A' || name[0] > 'G') return std::nullopt;
  int semitone = kSemitone[name[0] - 'A'];
  size_t i = 1;
  // The semitone may leave 0 to 11 and so cross into the next octave: "Cb4" is the same pitch as
  // B3, "B#4" the same as C5.
  if (name[i] == '#' || name[i] == 'b') semitone += name[i++] == '#' ? 1 : -1;
  // The length is tested first, so "C#" is refused before the missing digit would be read.
  if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') return std::nullopt;
  const int octave = name[i] - '0';
  // "C4" gives 12 * 5 + 0 = 60, nine semitones below A4, about 261.6 Hz.
  const int midi = 12 * (octave + 1) + semitone;  // A4 is 69
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

}  // namespace engine
