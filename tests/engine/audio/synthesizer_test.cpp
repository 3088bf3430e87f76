// Clips made from recipes: their length, their sameness from run to run, and
// what they sound like, measured on the samples.
#include "engine/audio/internal/synthesizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/internal/recipe_reader.h"

namespace {

using engine::AudioClip;
using engine::ClipRecipe;
using engine::RecipeReader;
using engine::Synthesizer;

// Turns seconds into sample indices. The counts written out below rest on 44100: 0.1 s is 4410
// samples, and one period of 441 Hz is 100.
constexpr int kRate = AudioClip::kSampleRate;

// The one clip of a {"clips": {"X": ...}} document.
AudioClip make(const std::string& clipJson, const std::string& name = "X") {
  // The name goes into the document as the clip's key, which matters for noise: without a "seed",
  // the name decides its samples.
  auto recipes = RecipeReader::parse("{\"clips\": {\"" + name + "\": " + clipJson + "}}", "test.json");
  // ASSERT cannot be used in a function that returns a value, so a wrong count is noted here and
  // at(0) below throws if the list is empty.
  EXPECT_EQ(recipes.size(), 1u);
  return Synthesizer::render(recipes.at(0));
}

// Rises through zero between `from` and `to` seconds: about the frequency
// times the span for a tone.
int upwardCrossings(const AudioClip& c, double from, double to) {
  // Counts the places where a negative sample is followed by one that is zero or above, so a wave
  // that lands exactly on zero counts once and silence not at all. A crossing at the edge of the
  // span may fall in or out, which is why the tests allow a difference of 1 or 2.
  const auto s = c.pcm16();
  // `to` may lie past the clip's end, since it is cut to the sample count. The loop then starts at
  // a + 1, so that s[i - 1] stays inside the span.
  const size_t a = static_cast<size_t>(from * kRate), b = std::min(s.size(), static_cast<size_t>(to * kRate));
  int n = 0;
  for (size_t i = a + 1; i < b; ++i)
    if (s[i - 1] < 0 && s[i] >= 0) ++n;
  return n;
}

// The largest distance from zero, so negative halves count too. A span that holds no samples gives
// 0, the same as silence.
float peak(const AudioClip& c, double from, double to) {
  float p = 0;
  for (size_t i = static_cast<size_t>(from * kRate); i < std::min(c.sampleCount(), static_cast<size_t>(to * kRate));
       ++i)
    p = std::max(p, std::abs(c.sample(i)));
  return p;
}

// A given "seconds" decides the length even when the sound ends earlier, as with the layer that
// stops at 0.7 s in a clip of 1.5 s. Without it, the melody that ends last decides.
TEST(SynthesizerLength, IsTheClipsSecondsOrItsLongestMelody) {
  struct Case {
    const char* recipe;
    double seconds;
  };
  // With "beats" of 0.5 at tempo 120, four entries, the rest among them, take 4 * 0.5 * 0.5 = 1 s.
  // A "start" is added on top: 0.5 + 2 = 2.5 s. Of two melodies lasting 1 s and 3 s, the clip
  // takes 3 s.
  const Case cases[] = {
      {R"({"seconds": 0.25, "layers": [{"wave": "square", "freq": 440}]})", 0.25},
      {R"({"seconds": 1.5, "layers": [{"wave": "noise", "start": 0.5, "seconds": 0.2}]})", 1.5},
      // 120 beats a minute: half a second a beat; 1 + 1 + 2 beats.
      {R"({"melody": {"wave": "triangle", "tempo": 120, "notes": "C4 E4 G4:2"}})", 2.0},
      {R"({"melody": {"wave": "triangle", "tempo": 120, "beats": 0.5, "notes": "C4 E4 - G4"}})", 1.0},
      {R"({"melody": {"wave": "sine", "tempo": 60, "start": 0.5, "notes": "A4 A4"}})", 2.5},
      {R"({"melody": [{"wave": "sine", "tempo": 60, "notes": "A4"}, {"wave": "saw", "tempo": 60, "notes": "A2:3"}]})",
       3.0},
      {R"({"seconds": 4, "melody": {"wave": "sine", "tempo": 60, "notes": "A4"}})", 4.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.recipe);
    const AudioClip clip = make(c.recipe);
    // Rounded to the nearest sample, not cut: 0.25 s is 11025 samples.
    EXPECT_EQ(clip.sampleCount(), static_cast<size_t>(std::lround(c.seconds * kRate)));
    EXPECT_NEAR(clip.length(), c.seconds, 1.0 / kRate);
  }
}

TEST(SynthesizerDeterminism, TheSameRecipeGivesTheSameSamples) {
  // Noise of three kinds in one clip: a new value at each sample, a rate that sweeps, and notes.
  // The melody just fits, as three entries at 240 beats a minute take 3 * 0.25 = 0.75 s.
  const std::string noisy = R"({"seconds": 0.75, "layers": [{"wave": "noise", "volume": 0.5},
                                                          {"wave": "noise", "freq": 800, "freqEnd": 100}],
                               "melody": {"wave": "noise", "tempo": 240, "notes": "C6 - C7"}})";
  const AudioClip a = make(noisy), b = make(noisy);
  // Must stop the test on a difference, because std::equal with three iterators trusts the second
  // range to be as long as the first.
  ASSERT_EQ(a.sampleCount(), b.sampleCount());
  EXPECT_TRUE(std::equal(a.pcm16().begin(), a.pcm16().end(), b.pcm16().begin()));
  // Two silent clips would be equal as well, so the noise has to be heard.
  EXPECT_GT(peak(a, 0, 0.75), 0.1f);

  // The seed, given or taken from the name, is what makes noise differ.
  const AudioClip otherName = make(noisy, "Y");
  // Same recipe and same length, just another name, and so another seed.
  EXPECT_FALSE(std::equal(a.pcm16().begin(), a.pcm16().end(), otherName.pcm16().begin()));
  // A seed in the recipe takes the place of the one from the name, so "Crash" and "Hit" come out
  // alike.
  const std::string seeded = R"({"seconds": 0.1, "seed": 42, "layers": [{"wave": "noise"}]})";
  const AudioClip s1 = make(seeded, "Crash"), s2 = make(seeded, "Hit");
  EXPECT_TRUE(std::equal(s1.pcm16().begin(), s1.pcm16().end(), s2.pcm16().begin()));
}

TEST(SynthesizerTone, ASteadyToneHasItsFrequency) {
  const AudioClip c = make(R"({"seconds": 1, "layers": [{"wave": "sine", "freq": 440}]})");
  EXPECT_NEAR(upwardCrossings(c, 0, 1), 440, 1);
  const AudioClip tri = make(R"({"seconds": 1, "layers": [{"wave": "triangle", "freq": 300}]})");
  EXPECT_NEAR(upwardCrossings(tri, 0, 1), 300, 1);
}

// The crossings in a short span are its mean frequency times its length. In the first tenth of a
// second the linear sweep averages 290 Hz, which gives 29; in the last tenth it averages 1910 Hz,
// which gives 191.
TEST(SynthesizerTone, ASweepRisesAndAnExponentialOneSpendsLongerLow) {
  const AudioClip linear = make(R"({"seconds": 1, "layers": [{"wave": "sine", "freq": 200, "freqEnd": 2000}]})");
  const int first = upwardCrossings(linear, 0, 0.1), last = upwardCrossings(linear, 0.9, 1.0);
  EXPECT_NEAR(first, 29, 2);  // 200 to 380 Hz
  EXPECT_NEAR(last, 191, 2);  // 1820 to 2000 Hz
  // Half way a linear sweep is at 1100 Hz, an exponential one at 632 Hz.
  const AudioClip expo =
      make(R"({"seconds": 1, "layers": [{"wave": "sine", "freq": 200, "freqEnd": 2000, "sweep": "exponential"}]})");
  EXPECT_NEAR(upwardCrossings(linear, 0.45, 0.55), 110, 2);
  EXPECT_NEAR(upwardCrossings(expo, 0.45, 0.55), 63, 2);
  // A falling sweep falls.
  const AudioClip down = make(R"({"seconds": 1, "layers": [{"wave": "saw", "freq": 880, "freqEnd": 110}]})");
  // The sweep has no "sweep" key, so it is linear: about 803 Hz on average in the first fifth and
  // 187 Hz in the last, some 161 crossings against 37. That is more than four times as many, so a
  // factor of 3 leaves room.
  EXPECT_GT(upwardCrossings(down, 0, 0.2), 3 * upwardCrossings(down, 0.8, 1.0));
}

// A period is 441 samples, of which about 110 are high. The default envelope still applies here,
// and the margin of 0.01 leaves room for its effect at the ends.
TEST(SynthesizerTone, ASquaresDutyIsItsShareOfHighSamples) {
  const AudioClip c = make(R"({"seconds": 1, "layers": [{"wave": "square", "freq": 100, "duty": 0.25}]})");
  const auto s = c.pcm16();
  const double high = static_cast<double>(std::count_if(s.begin(), s.end(), [](int16_t v) { return v > 0; }));
  EXPECT_NEAR(high / static_cast<double>(s.size()), 0.25, 0.01);
}

TEST(SynthesizerTone, NoiseWithARateHoldsEachValueForAPeriod) {
  // An attack or release would change the level from sample to sample, and the held values of
  // `rough` would no longer be equal.
  const std::string flat = R"("envelope": {"attack": 0, "release": 0})";
  const AudioClip hiss = make(R"({"seconds": 0.1, "layers": [{"wave": "noise", )" + flat + "}]}");
  const AudioClip rough = make(R"({"seconds": 0.1, "layers": [{"wave": "noise", "freq": 441, )" + flat + "}]}");
  auto changes = [](const AudioClip& c) {
    int n = 0;
    for (size_t i = 1; i < c.sampleCount(); ++i) n += c.pcm16()[i] != c.pcm16()[i - 1];
    return n;
  };
  // Of 4409 neighbouring pairs, a few may round to the same 16-bit value, so not quite all have to
  // differ.
  EXPECT_GT(changes(hiss), 4400);      // a new value nearly every sample
  EXPECT_NEAR(changes(rough), 44, 1);  // a new value every 100 samples
}

// A square wave sits at full height either way, so its peak shows the envelope times the volume
// directly. After 5 ms of a 50 ms attack that is 0.1 * 0.8 = 0.08, and in the last 5 ms of the
// release at most 0.5 * 0.05 * 0.8 = 0.02.
TEST(SynthesizerEnvelope, AnEnvelopedSoundStartsAndEndsInSilence) {
  const AudioClip c = make(R"({"seconds": 0.5, "layers": [{"wave": "square", "freq": 440, "volume": 0.8,
      "envelope": {"attack": 0.05, "decay": 0.05, "sustain": 0.5, "release": 0.1}}]})");
  EXPECT_EQ(c.sample(0), 0.0f);
  EXPECT_LT(std::abs(c.sample(c.sampleCount() - 1)), 1e-3f);
  EXPECT_LT(peak(c, 0, 0.005), 0.1f);               // rising
  EXPECT_NEAR(peak(c, 0.045, 0.055), 0.8f, 0.02f);  // the top of the attack
  EXPECT_NEAR(peak(c, 0.2, 0.3), 0.4f, 1e-3f);      // sustained at half
  EXPECT_LT(peak(c, 0.495, 0.5), 0.05f);            // released
}

// Asks envelopeLevel() itself, with no wave and no rounding to 16 bits, which is why the margin
// can be 1e-9.
TEST(SynthesizerEnvelope, LevelsAlongTheEnvelope) {
  const ClipRecipe::Envelope e{.attack = 0.1, .decay = 0.1, .sustain = 0.5, .release = 0.1};
  const ClipRecipe::Envelope tooLong{.attack = 1, .decay = 0, .sustain = 1, .release = 1};
  struct Case {
    // Points at one of the two envelopes above and is followed without a check, so a new case must
    // set it.
    const ClipRecipe::Envelope* env;
    double t, length, level;
  };
  // At 0.15 the decay is half way from 1 to 0.5, so 0.75. The release of `e` begins at 1 - 0.1 =
  // 0.9, and at 0.95 it is half way down from 0.5, so 0.25.
  const Case cases[] = {
      {&e, 0, 1, 0},
      {&e, 0.05, 1, 0.5},
      {&e, 0.1, 1, 1},
      {&e, 0.15, 1, 0.75},
      {&e, 0.5, 1, 0.5},
      {&e, 0.95, 1, 0.25},
      {&e, 1.0, 1, 0},
      // Attack and release of a second each in a sound of one: half a second each.
      {&tooLong, 0.25, 1, 0.5},
      {&tooLong, 0.75, 1, 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("t = " + std::to_string(c.t));
    EXPECT_NEAR(Synthesizer::envelopeLevel(*c.env, c.t, c.length), c.level, 1e-9);
  }
}

TEST(SynthesizerMelody, PlaysItsNotesAndRestsInTurn) {
  // A second a beat: A4, a rest, A5.
  const AudioClip c = make(R"({"melody": {"wave": "sine", "tempo": 60, "notes": "A4 - A5"}})");
  EXPECT_NEAR(upwardCrossings(c, 0, 1), 440, 2);
  EXPECT_EQ(peak(c, 1.0, 2.0), 0.0f);
  EXPECT_NEAR(upwardCrossings(c, 2, 3), 880, 2);
  // Each note rises from and falls back to silence.
  EXPECT_LT(std::abs(c.sample(kRate - 1)), 0.01f);
  EXPECT_EQ(c.sample(2 * kRate), 0.0f);
}

// Half a second a beat: A4:2 takes 1 s and the rest 0.5 s. A5 names no length and takes the
// default of half a beat, 0.25 s, in which 880 Hz rises 220 times.
TEST(SynthesizerMelody, NoteLengthsFollowTheBeats) {
  const AudioClip c = make(R"({"melody": {"wave": "sine", "tempo": 120, "beats": 0.5, "notes": "A4:2 -:1 A5"}})");
  EXPECT_NEAR(c.length(), (2 + 1 + 0.5) * 0.5, 1e-9);
  EXPECT_NEAR(upwardCrossings(c, 0, 1), 440, 2);
  EXPECT_EQ(peak(c, 1.0, 1.5), 0.0f);
  EXPECT_NEAR(upwardCrossings(c, 1.5, 1.75), 220, 2);
}

// Two equal squares in step, so they add rather than cancel. With an attack of 0 even the first
// sample is at full level, which the check on front() needs.
TEST(SynthesizerMix, LayersAddUpAndTheMixIsClipped) {
  const AudioClip c = make(R"({"seconds": 0.1, "volume": 0.9, "layers": [
      {"wave": "square", "freq": 100, "envelope": {"attack": 0, "release": 0}},
      {"wave": "square", "freq": 100, "envelope": {"attack": 0, "release": 0}}]})");
  EXPECT_EQ(peak(c, 0, 0.1), 1.0f);  // 2 * 0.9, kept to full scale
  EXPECT_EQ(c.pcm16().front(), 32767);
}

TEST(SynthesizerThreads, AnyNumberOfThreadsMakesTheSameSamples) {
  // Overlapping layers and melodies, a melody that starts late and rests,
  // a clip shorter than the rest, noise.
  const std::string doc = R"({"clips": {
    "Layers": {"seconds": 0.4, "layers": [{"wave": "sine", "freq": 300, "freqEnd": 900, "volume": 0.7},
                                          {"wave": "square", "freq": 220, "start": 0.1, "seconds": 0.2},
                                          {"wave": "noise", "freq": 900, "start": 0.3, "seconds": 0.1}]},
    "Tune": {"volume": 0.8, "melody": [{"wave": "triangle", "tempo": 240, "notes": "C4 E4 - G4:2 C5"},
                                       {"wave": "saw", "tempo": 240, "start": 0.1, "notes": "C3:3 - G2"}],
             "layers": [{"wave": "noise", "volume": 0.2, "seconds": 0.3}]},
    "Short": {"seconds": 0.01, "layers": [{"wave": "sine", "freq": 1000}]},
    "Loud": {"seconds": 0.2, "volume": 1, "layers": [{"wave": "square", "freq": 50}, {"wave": "square", "freq": 75},
                                                     {"wave": "saw", "freq": 110, "sweep": "exponential",
                                                      "freqEnd": 40}]}
  }})";
  const auto recipes = RecipeReader::parse(doc, "test.json");
  ASSERT_EQ(recipes.size(), 4u);
  // One thread, fewer threads than the four clips, and more threads than clips.
  for (unsigned threads : {1u, 2u, 3u, 8u}) {
    SCOPED_TRACE("threads " + std::to_string(threads));
    const std::vector<AudioClip> all = Synthesizer::renderAll(recipes, threads);
    ASSERT_EQ(all.size(), recipes.size());
    for (size_t i = 0; i < recipes.size(); ++i) {
      SCOPED_TRACE(recipes[i].name);
      // Each clip rendered by itself is the reference, so the result may depend neither on the
      // thread count nor on the other clips in the list.
      const AudioClip alone = Synthesizer::render(recipes[i]);
      // Results must come back in the order of the recipes, whichever finishes first.
      EXPECT_EQ(all[i].name(), recipes[i].name);
      ASSERT_EQ(all[i].sampleCount(), alone.sampleCount());
      EXPECT_TRUE(std::equal(alone.pcm16().begin(), alone.pcm16().end(), all[i].pcm16().begin()));
    }
  }
}

TEST(SynthesizerThreads, TheGamesClipsAreTheSameOnOneThreadAndOnEight) {
  // The game's own recipes: long tunes of many notes over several melodies,
  // where parts finish out of turn and wait or are kept aside.
  std::vector<std::filesystem::path> files;
  // Looks in this one folder and not below it; a missing folder throws and fails the test.
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(RUNNER_CONTENT_DIR) / "audio"))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  // A directory is listed in no fixed order. Sorting keeps the recipes in the same order on each
  // machine, so a failure can be repeated.
  std::sort(files.begin(), files.end());
  std::vector<ClipRecipe> recipes;
  for (const auto& f : files)
    for (ClipRecipe& r : RecipeReader::readFile(f)) recipes.push_back(std::move(r));
  // With no recipes, the loop below would pass without comparing a thing.
  ASSERT_FALSE(recipes.empty());
  const std::vector<AudioClip> one = Synthesizer::renderAll(recipes, 1), eight = Synthesizer::renderAll(recipes, 8);
  ASSERT_EQ(one.size(), eight.size());
  for (size_t i = 0; i < one.size(); ++i) {
    SCOPED_TRACE(one[i].name());
    EXPECT_EQ(eight[i].name(), one[i].name());
    ASSERT_EQ(eight[i].sampleCount(), one[i].sampleCount());
    EXPECT_TRUE(std::equal(one[i].pcm16().begin(), one[i].pcm16().end(), eight[i].pcm16().begin()));
  }
}

// Values are cut to -1..1, multiplied by 32767 and rounded to the nearest: 0.25 gives 8191.75 and
// so 8192. The scale is the same on both sides, so -3 ends at -32767, not -32768. Reading back is
// off by at most half a step.
TEST(AudioClipSamples, AreKeptAsTheDevicesSixteenBitValues) {
  struct Case {
    float in;
    int16_t pcm;
  };
  const Case cases[] = {{0.0f, 0},     {0.5f, 16384},   {-0.5f, -16384}, {1.0f, 32767}, {-1.0f, -32767},
                        {2.0f, 32767}, {-3.0f, -32767}, {1e-6f, 0},      {0.25f, 8192}, {-1e-6f, 0}};
  std::vector<float> in;
  for (const Case& c : cases) in.push_back(c.in);
  const AudioClip clip("T", in);
  ASSERT_EQ(clip.sampleCount(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].in);
    EXPECT_EQ(clip.pcm16()[i], cases[i].pcm);
    EXPECT_NEAR(clip.sample(i), std::clamp(cases[i].in, -1.0f, 1.0f), 0.5f / 32767.0f);
  }
}

TEST(NoteNames, GiveEqualTemperedFrequencies) {
  struct Case {
    const char* name;
    double hz;  // 0: not a note
  };
  // An octave halves or doubles the frequency: A0 is 440 / 16 = 27.5. The octave number belongs to
  // the letter before the accidental is applied, so Cb5 is the B just below C5, at 493.88 Hz.
  // Octave 9, small letters and a second digit are refused.
  const Case cases[] = {
      {"A4", 440},       {"A3", 220},      {"A0", 27.5},      {"C4", 261.6256}, {"C#4", 277.1826},
      {"Db4", 277.1826}, {"B8", 7902.133}, {"Cb5", 493.8833}, {"H4", 0},        {"C9", 0},
      {"a4", 0},         {"A", 0},         {"#4", 0},         {"C#", 0},        {"A44", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto f = RecipeReader::noteFrequency(c.name);
    if (c.hz == 0) {
      EXPECT_FALSE(f.has_value());
    } else {
      ASSERT_TRUE(f.has_value());
      EXPECT_NEAR(*f, c.hz, 1e-3);
    }
  }
}

}  // namespace
