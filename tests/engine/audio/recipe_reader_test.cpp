// Faults in sound recipes: each names the file, the place and what was
// expected, so a designer can fix it without reading code.
#include "engine/audio/internal/recipe_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/content/content_error.h"

namespace {

using engine::ContentError;
using engine::RecipeReader;

// One bad document and the three parts of the error it must give. `place` is compared whole, while
// `expected` need only occur somewhere in the error's own text, so the wording around it is free
// to change.
struct Fault {
  const char* what;
  // A std::string, since layer() and melody() build the text at run time; the other members are
  // plain literals.
  std::string json;
  // A JSON pointer once the text has parsed, empty for the document's root. Text that does not
  // parse gives a line and column instead.
  const char* place;
  const char* expected;  // a part of the message
};

// Puts the fields into the layer list of a clip "A" that lasts one second, so places begin at
// /clips/A/layers/0 and a layer's times are checked against 1 s. The text is pasted in as it is:
// two objects with a comma between them make two layers, and a bare 3 makes an entry that is no
// object.
std::string layer(const std::string& fields) {
  return R"({"clips": {"A": {"seconds": 1, "layers": [)" + fields + "]}}}";
}
// Gives no "seconds", so the length comes from the melody itself. The argument is the whole value
// of "melody", an object or an array; a case that also needs a clip length writes its document out
// in full.
std::string melody(const std::string& fields) { return R"({"clips": {"M": {"melody": )" + fields + "}}}"; }

// Empty, since it just carries the parameter type that TEST_P needs.
class RecipeFaults : public ::testing::TestWithParam<Fault> {};

// Runs once for each row of kFaults. Only ContentError is caught here: any other exception leaves
// the body, and gtest reports it as a failure.
TEST_P(RecipeFaults, NameThePlaceAndWhatWasExpected) {
  const Fault& f = GetParam();
  try {
    // The text to parse is the first argument; the second is the name that the error must give
    // back as file().
    RecipeReader::parse(f.json, "content/audio/sfx.json");
    // Reached when parse() accepts the bad document. Without it, such a row would pass with
    // nothing checked.
    FAIL() << "no error for " << f.json;
  } catch (const ContentError& e) {
    EXPECT_EQ(e.file(), "content/audio/sfx.json");
    EXPECT_EQ(e.place(), f.place);
    // A search for a part of the text, so npos means that the part is missing; what() is added to
    // show the full message then.
    EXPECT_NE(e.expected().find(f.expected), std::string::npos) << e.what();
  }
}

// Each row holds one fault, but some show which check comes first: UnknownLayerKey also lacks
// "freq", yet the unknown key is what gets reported. Places follow JSON pointer rules, so the name
// a/b is written a~1b and an empty name leaves "/clips/". In NotJson the text is 16 characters
// long, and column 17 is just past its end. The time limits are sums: 0.5 + 0.75 = 1.25 s for a
// layer in a clip of 1 s, and 61 beats at 60 a minute are 61 s, over the limit of 60.
const Fault kFaults[] = {
    {"NotJson", R"({"clips": {"A": )", "line 1, column 17", "not valid JSON"},
    {"NoClips", "[]", "", "expected {\"clips\""},
    {"UnknownTopKey", R"({"clips": {}, "sounds": {}})", "/sounds", "unknown key \"sounds\""},
    {"ClipsNotAnObject", R"({"clips": []})", "/clips", "expected an object of clips by name"},
    {"ClipNotAnObject", R"({"clips": {"A": 5}})", "/clips/A", "expected an object, found a number"},
    {"EmptyClipName", R"({"clips": {"": {"seconds": 1, "layers": [{"wave": "noise"}]}}})", "/clips/",
     "expected a clip name"},
    {"NoSeconds", R"({"clips": {"A": {"layers": [{"wave": "noise"}]}}})", "/clips/A", "expected \"seconds\""},
    {"ZeroSeconds", R"({"clips": {"A": {"seconds": 0, "layers": [{"wave": "noise"}]}}})", "/clips/A/seconds",
     "from 0 (not included) to 60"},
    {"TooLong", R"({"clips": {"A": {"seconds": 61, "layers": [{"wave": "noise"}]}}})", "/clips/A/seconds", "found 61"},
    {"SecondsAsText", R"({"clips": {"A": {"seconds": "1", "layers": [{"wave": "noise"}]}}})", "/clips/A/seconds",
     "found a string"},
    {"NothingToSound", R"({"clips": {"A": {"seconds": 1}}})", "/clips/A", "\"layers\" or \"melody\""},
    {"NoLayers", R"({"clips": {"A": {"seconds": 1, "layers": []}}})", "/clips/A/layers", "one or more layers"},
    {"UnknownClipKey", R"({"clips": {"A": {"seconds": 1, "loop": true, "layers": [{"wave": "noise"}]}}})",
     "/clips/A/loop", "unknown key \"loop\""},
    {"NegativeSeed", R"({"clips": {"A": {"seconds": 1, "seed": -1, "layers": [{"wave": "noise"}]}}})", "/clips/A/seed",
     "whole number"},
    {"FractionalSeed", R"({"clips": {"A": {"seconds": 1, "seed": 1.5, "layers": [{"wave": "noise"}]}}})",
     "/clips/A/seed", "whole number"},
    {"ClipVolume", R"({"clips": {"A": {"seconds": 1, "volume": 2, "layers": [{"wave": "noise"}]}}})", "/clips/A/volume",
     "from 0 to 1"},
    {"NameWithASlash", R"({"clips": {"a/b": {"seconds": -1, "layers": [{"wave": "noise"}]}}})", "/clips/a~1b/seconds",
     "found -1"},
    {"LayerNotAnObject", layer("3"), "/clips/A/layers/0", "expected an object"},
    {"NoWave", layer(R"({"freq": 440})"), "/clips/A/layers/0", "expected \"wave\""},
    {"UnknownWave", layer(R"({"wave": "sqare", "freq": 440})"), "/clips/A/layers/0/wave",
     "sine, square, triangle, saw or noise, found \"sqare\""},
    {"NoFreq", layer(R"({"wave": "sine"})"), "/clips/A/layers/0", "expected \"freq\""},
    {"FreqAboveNyquist", layer(R"({"wave": "sine", "freq": 30000})"), "/clips/A/layers/0/freq", "to 22050"},
    {"ZeroFreq", layer(R"({"wave": "saw", "freq": 0})"), "/clips/A/layers/0/freq", "from 0 (not included)"},
    {"SweepEndOutOfRange", layer(R"({"wave": "sine", "freq": 440, "freqEnd": -5})"), "/clips/A/layers/0/freqEnd",
     "found -5"},
    {"SweepWithoutStart", layer(R"({"wave": "noise", "freqEnd": 500})"), "/clips/A/layers/0/freqEnd", "needs \"freq\""},
    {"UnknownSweep", layer(R"({"wave": "sine", "freq": 440, "freqEnd": 880, "sweep": "log"})"),
     "/clips/A/layers/0/sweep", "linear or exponential"},
    {"SweepWithoutEnd", layer(R"({"wave": "sine", "freq": 440, "sweep": "linear"})"), "/clips/A/layers/0/sweep",
     "needs \"freqEnd\""},
    {"LayerVolume", layer(R"({"wave": "sine", "freq": 440, "volume": 1.5})"), "/clips/A/layers/0/volume",
     "from 0 to 1, found 1.5"},
    {"DutyOnASine", layer(R"({"wave": "sine", "freq": 440, "duty": 0.3})"), "/clips/A/layers/0/duty",
     "square wave only"},
    {"FullDuty", layer(R"({"wave": "square", "freq": 440, "duty": 1})"), "/clips/A/layers/0/duty",
     "to 1 (not included)"},
    {"StartAtTheEnd", layer(R"({"wave": "noise", "start": 1})"), "/clips/A/layers/0/start",
     "before the clip's end at 1 s"},
    {"LayerPastTheEnd", layer(R"({"wave": "noise", "start": 0.5, "seconds": 0.75})"), "/clips/A/layers/0/seconds",
     "ends at 1.25 s, after the clip's end at 1 s"},
    {"UnknownLayerKey", layer(R"({"wave": "sine", "frequency": 440})"), "/clips/A/layers/0/frequency",
     "expected one of wave, freq, freqEnd"},
    {"SecondLayer", layer(R"({"wave": "noise"}, {"wave": "pulse"})"), "/clips/A/layers/1/wave", "found \"pulse\""},
    {"EnvelopeNotAnObject", layer(R"({"wave": "noise", "envelope": [0.1]})"), "/clips/A/layers/0/envelope",
     "expected an object, found an array"},
    {"EnvelopeTypo", layer(R"({"wave": "noise", "envelope": {"attak": 0.1}})"), "/clips/A/layers/0/envelope/attak",
     "unknown key \"attak\""},
    {"SustainAboveOne", layer(R"({"wave": "noise", "envelope": {"sustain": 2}})"), "/clips/A/layers/0/envelope/sustain",
     "from 0 to 1"},
    {"NegativeRelease", layer(R"({"wave": "noise", "envelope": {"release": -0.1}})"),
     "/clips/A/layers/0/envelope/release", "found -0.1"},
    {"NoTempo", melody(R"({"wave": "square", "notes": "C4"})"), "/clips/M/melody", "expected \"tempo\""},
    {"NoNotes", melody(R"({"wave": "square", "tempo": 120})"), "/clips/M/melody", "expected \"notes\""},
    {"NotesAsArray", melody(R"({"wave": "square", "tempo": 120, "notes": ["C4"]})"), "/clips/M/melody/notes",
     "expected a string of notes"},
    {"NoNote", melody(R"({"wave": "square", "tempo": 120, "notes": "C4 H4"})"), "/clips/M/melody/notes",
     "note 2 \"H4\": expected a note like C4"},
    {"BadBeats", melody(R"({"wave": "square", "tempo": 120, "notes": "C4:x"})"), "/clips/M/melody/notes",
     "note 1 \"C4:x\": expected a length in beats"},
    {"ZeroBeats", melody(R"({"wave": "square", "tempo": 120, "notes": "C4 E4:0"})"), "/clips/M/melody/notes",
     "note 2 \"E4:0\""},
    {"OnlyRests", melody(R"({"wave": "square", "tempo": 120, "notes": "- -:2"})"), "/clips/M/melody/notes",
     "at least one note"},
    {"ZeroTempo", melody(R"({"wave": "square", "tempo": 0, "notes": "C4"})"), "/clips/M/melody/tempo",
     "from 0 (not included) to 1000"},
    {"DefaultBeats", melody(R"({"wave": "square", "tempo": 120, "beats": 0, "notes": "C4"})"), "/clips/M/melody/beats",
     "found 0"},
    {"UnknownMelodyKey", melody(R"({"wave": "square", "tempo": 120, "notes": "C4", "bpm": 120})"),
     "/clips/M/melody/bpm", "unknown key"},
    {"NoMelodies", melody("[]"), "/clips/M/melody", "at least one melody"},
    {"SecondMelody", melody(R"([{"wave": "sine", "tempo": 60, "notes": "A4"}, {"wave": "sine", "notes": "A4"}])"),
     "/clips/M/melody/1", "expected \"tempo\""},
    {"MelodyPastTheClip",
     R"({"clips": {"M": {"seconds": 1, "melody": {"wave": "sine", "tempo": 60, "notes": "A4 A4"}}}})",
     "/clips/M/melody", "the melody ends at 2 s, after the clip's end at 1 s"},
    {"MelodyTooLong", melody(R"({"wave": "sine", "tempo": 60, "notes": "A4:61"})"), "/clips/M/melody",
     "clips are at most 60 s"},
};

// The row's `what` becomes the end of the test's name, so it must be unique in the table and hold
// nothing but letters, digits and underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Cases, RecipeFaults, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.what); });

// A file that cannot be found raises the same type as a fault inside a recipe, so one catch covers
// both. Just the type is checked, not the place or the message.
TEST(RecipeReaderFile, AMissingFileIsAContentError) {
  EXPECT_THROW(RecipeReader::readFile("/nonexistent/audio/sfx.json"), ContentError);
}

TEST(RecipeReaderDefaults, AreFilledInWhereNothingIsGiven) {
  const auto recipes = RecipeReader::parse(R"({"clips": {"Hit": {"seconds": 0.5, "layers": [
      {"wave": "square", "freq": 220, "start": 0.1}]}}})",
                                           "f.json");
  // ASSERT rather than EXPECT: with an empty list, recipes[0] below would read past its end. The
  // check on the layers does the same for layers[0].
  ASSERT_EQ(recipes.size(), 1u);
  const auto& r = recipes[0];
  EXPECT_EQ(r.name, "Hit");
  EXPECT_EQ(r.volume, 1.0);
  ASSERT_EQ(r.layers.size(), 1u);
  const auto& l = r.layers[0];
  EXPECT_EQ(l.freqEnd, 220.0);  // steady
  EXPECT_EQ(l.duty, 0.5);
  // The clip's 0.5 s less the start at 0.1 s. The difference is worked out in floating point, so
  // it is compared with a few units of rounding allowed.
  EXPECT_DOUBLE_EQ(l.seconds, 0.4);  // to the clip's end
  EXPECT_EQ(l.envelope.sustain, 1.0);
  EXPECT_GT(l.envelope.attack, 0.0);  // no click at the start
}

}  // namespace
