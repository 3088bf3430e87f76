// The audio system with content: clips made at start, scenes whose sources
// name them, the registry's view of a source, and the start-up cost.
#include "engine/audio/audio_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

#include "audio_fixture.h"
#include "engine/audio/internal/recipe_reader.h"
#include "engine/audio/internal/synthesizer.h"
#include "engine/content/content_error.h"
#include "engine/core/value_path.h"

namespace {

using audio_test::AudioFixture;
using engine::ContentError;

// Both clips give their length in seconds. Music is left out on purpose of use: the test of a
// scene naming a missing clip writes this file without kMusic.
constexpr const char* kSounds = R"({"clips": {
  "Jump": {"seconds": 0.25, "layers": [{"wave": "square", "freq": 440, "freqEnd": 880, "volume": 0.5,
           "envelope": {"attack": 0.01, "decay": 0.05, "sustain": 0.6, "release": 0.1}}]},
  "Birds": {"seconds": 2, "layers": [{"wave": "sine", "freq": 2400, "freqEnd": 3200, "volume": 0.3}]}
}})";

// The melody has eight steps of one beat each, the rest "-" among them. At 120 beats a minute a
// beat is 0.5 s, so the clip is 4 s long.
constexpr const char* kMusic = R"({"clips": {
  "Music": {"melody": {"wave": "triangle", "tempo": 120, "notes": "C4 E4 G4 C5 - G4 E4 C4"}}
}})";

// Two sources sit on one object, one that plays on awake and one that does not, so a mix-up of
// their settings would show.
constexpr const char* kLevel = R"({"objects": [
  {"name": "Sound", "components": [
    {"type": "AudioSource", "clip": "Music", "loop": true, "volume": 0.6, "playOnAwake": true},
    {"type": "AudioSource", "clip": "Jump", "pitch": 1.5, "playOnAwake": false}]}
]})";

// There is no SetUp that starts the engine: content has to be in place before start(), so each
// test writes its files first and then starts.
class AudioContent : public ::testing::Test, public AudioFixture {};

TEST_F(AudioContent, ClipsAreMadeFromEveryRecipeFileAtStart) {
  writeContent("audio/sfx.json", kSounds);
  writeContent("audio/music.json", kMusic);
  start();
  // The names come back sorted over both files, not grouped by the file they were read from.
  EXPECT_EQ(audio().clips().names(), (std::vector<std::string>{"Birds", "Jump", "Music"}));
  ASSERT_NE(audio().findClip("Music"), nullptr);
  EXPECT_DOUBLE_EQ(audio().findClip("Music")->length(), 4.0);  // eight beats at 120
  EXPECT_DOUBLE_EQ(audio().findClip("Jump")->length(), 0.25);
  // Clip names are matched with their case, so "jump" does not find "Jump".
  EXPECT_EQ(audio().findClip("jump"), nullptr);
}

// The samples are made on a worker thread while the game starts: what the
// first look-up gets is what the synthesiser makes of each recipe, and the
// names are known before it is done.
TEST_F(AudioContent, ClipsMadeBesideTheStartAreTheRecipesSamples) {
  writeContent("audio/sfx.json", kSounds);
  writeContent("audio/music.json", kMusic);
  start();
  // The names are checked before the first findClip(), so this part asks for nothing but what is
  // known right after the start.
  for (const char* name : {"Birds", "Jump", "Music"}) EXPECT_TRUE(audio().clips().contains(name)) << name;
  EXPECT_FALSE(audio().clips().contains("jump"));
  for (const char* file : {"audio/sfx.json", "audio/music.json"})
    for (const engine::ClipRecipe& recipe : engine::RecipeReader::readFile(contentDir() / file)) {
      const engine::AudioClip* made = audio().findClip(recipe.name);
      ASSERT_NE(made, nullptr) << recipe.name;
      // Rendering the same recipe a second time must give the same samples, noise included, so the
      // synthesiser may not depend on anything outside the recipe, such as the time or the thread
      // it runs on.
      const engine::AudioClip direct = engine::Synthesizer::render(recipe);
      // With both end iterators given, std::equal also compares the lengths, so a clip that was
      // cut short does not pass.
      EXPECT_TRUE(std::equal(made->pcm16().begin(), made->pcm16().end(), direct.pcm16().begin(), direct.pcm16().end()))
          << recipe.name;
    }
  // A clip added in code after the start joins the made ones.
  audio().clips().add(engine::AudioClip("Beep", std::vector<float>(441, 0.5f)));
  // Beep was added last but is listed first, so the sorted order holds for clips added later as
  // well.
  EXPECT_EQ(audio().clips().names(), (std::vector<std::string>{"Beep", "Birds", "Jump", "Music"}));
}

TEST_F(AudioContent, AFaultyRecipeStopsTheStart) {
  writeContent("audio/sfx.json", R"({"clips": {"Jump": {"seconds": 0.25, "layers": [{"wave": "sqare"}]}}})");
  try {
    start();
    // FAIL() ends the test here. Without it a start that accepts the faulty recipe would pass,
    // because the checks sit in the catch block.
    FAIL() << "the start went on";
  } catch (const ContentError& e) {
    EXPECT_EQ(e.file(), (contentDir() / "audio/sfx.json").string());
    // The place is the path to the faulty value inside the JSON, with the index of the layer, so
    // an author can find it among many clips.
    EXPECT_EQ(e.place(), "/clips/Jump/layers/0/wave");
  }
}

TEST_F(AudioContent, AClipNameIsUsedOnceAcrossFiles) {
  writeContent("audio/a.json", kSounds);
  // The second Jump is a valid recipe in itself, so only its repeated name can stop the start.
  writeContent("audio/b.json", R"({"clips": {"Jump": {"seconds": 1, "layers": [{"wave": "noise"}]}}})");
  try {
    start();
    FAIL() << "the start went on";
  } catch (const ContentError& e) {
    // The error is placed in b.json, the file that repeats the name, and its text points back to
    // a.json, which had it first. This relies on a.json being read before b.json.
    EXPECT_EQ(e.file(), (contentDir() / "audio/b.json").string());
    EXPECT_NE(e.expected().find("already used in " + (contentDir() / "audio/a.json").string()), std::string::npos);
  }
}

TEST_F(AudioContent, ASceneSourcePlaysItsClipOnAwakeWithTheSettingsOfTheScene) {
  writeContent("audio/sfx.json", kSounds);
  writeContent("audio/music.json", kMusic);
  writeContent("scenes/Level.json", kLevel);
  start();
  engine().loadScene("Level");
  // The components are expected in the order the level lists them: Music first, then Jump.
  auto sources = scene().find("Sound")->getComponents<engine::AudioSource>();
  ASSERT_EQ(sources.size(), 2u);
  EXPECT_TRUE(sources[0]->isPlaying());
  // The clip named in the scene is the very object in the library, compared by address.
  EXPECT_EQ(sources[0]->clip(), audio().findClip("Music"));
  EXPECT_TRUE(sources[0]->loop());
  EXPECT_FLOAT_EQ(sources[0]->volume(), 0.6f);
  EXPECT_FALSE(sources[1]->isPlaying());
  EXPECT_FLOAT_EQ(sources[1]->pitch(), 1.5f);
  // Only the music is heard, at its volume of 0.6. The second source holds a clip but does not
  // play, so it adds nothing.
  EXPECT_NEAR(audio().mixLevel(), 0.6, 1e-6);

  frames(300);  // five seconds: the four-second loop goes round
  EXPECT_TRUE(sources[0]->isPlaying());
  // 300 frames are 5 s, and one round of 4 s leaves the position at 1 s. The wider tolerance
  // leaves room for float rounding over that many steps.
  EXPECT_NEAR(sources[0]->time(), 1.0, 1e-3);
}

TEST_F(AudioContent, ASceneSourceNamingNoClipIsAContentError) {
  writeContent("audio/sfx.json", kSounds);
  writeContent("scenes/Level.json", kLevel);  // names Music, which no recipe makes
  // The start goes through, since the recipes themselves are fine. The missing clip only comes to
  // light when the scene that names it is loaded.
  start();
  try {
    engine().loadScene("Level");
    FAIL() << "the scene loaded";
  } catch (const ContentError& e) {
    EXPECT_EQ(e.file(), (contentDir() / "scenes/Level.json").string());
    // For a scene the place is given as object, component type and field, not as a path into the
    // JSON.
    EXPECT_EQ(e.place(), "Sound:AudioSource.clip");
    // The message lists the clips that do exist, in sorted order, which helps with a misspelt
    // name.
    EXPECT_NE(e.expected().find("no clip named \"Music\" in content/audio (there are: Birds, Jump)"),
              std::string::npos);
  }
  // The error is not just thrown: the engine keeps it as its fatal error too.
  EXPECT_TRUE(engine().fatalError().has_value());
}

TEST_F(AudioContent, TheRegistryReadsSetsAndCallsASource) {
  writeContent("audio/sfx.json", kSounds);
  start();
  // The source starts without a clip; the loop below gives it one through the registry, as text.
  scene().createObject("Player")->addComponent<engine::AudioSource>();
  std::string why;
  // The path is resolved anew on each use, so every read goes from the scene through the object to
  // the component. The lambda returns a value, which rules out ASSERT macros inside it.
  auto field = [&](const char* name) {
    auto ref = engine::ValuePath::resolveValue(std::string("Player:AudioSource.") + name, &scene(), why);
    EXPECT_TRUE(ref.has_value()) << why;
    return *ref;
  };
  // This lambda returns nothing, so ASSERT can be used, but it leaves only the lambda and not the
  // test. The empty string is the argument text of a method that takes none.
  auto call = [&](const char* name) {
    auto m = engine::ValuePath::resolveMethod(std::string("Player:AudioSource.") + name, &scene(), why);
    ASSERT_TRUE(m.has_value()) << why;
    std::optional<std::string> result;
    EXPECT_TRUE(m->call("", result, why)) << why;
  };

  // Each text must read back exactly as written, so booleans are "True" and "False" and the number
  // 2 has no decimals. The first pair is spelled out because the braces after it take their type
  // from it.
  for (auto [name, text] :
       {std::pair{"clip", "Birds"}, {"loop", "True"}, {"volume", "0.5"}, {"pitch", "2"}, {"playOnAwake", "False"}}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(field(name).fromText(text, why)) << why;
    EXPECT_EQ(field(name).toText(), text);
  }
  EXPECT_EQ(field("isPlaying").toText(), "False");
  call("play");
  EXPECT_EQ(field("isPlaying").toText(), "True");
  // Birds lasts 2 s, so the source is still playing at this point and can be paused.
  frames(30);  // half a second at pitch 2: a second into the clip
  EXPECT_NEAR(std::stod(field("time").toText()), 1.0, 1e-4);
  call("pause");
  EXPECT_EQ(field("isPlaying").toText(), "False");
  call("unPause");
  EXPECT_EQ(field("isPlaying").toText(), "True");
  call("stop");
  EXPECT_EQ(field("isPlaying").toText(), "False");
  // The source is stopped at this point, and a write must be refused rather than start it.
  EXPECT_FALSE(field("isPlaying").fromText("True", why));  // read-only
}

// Twelve sounds of a runner, about what a game ships: the effects of the
// character, the pickups and the enemies, two ambience loops and a tune.
constexpr const char* kDozen = R"({"clips": {
  "Run":    {"seconds": 0.5, "layers": [{"wave": "noise", "freq": 1200, "volume": 0.3,
             "envelope": {"attack": 0.01, "release": 0.05}}]},
  "Hurt":   {"seconds": 0.4, "layers": [{"wave": "saw", "freq": 300, "freqEnd": 80, "volume": 0.7},
             {"wave": "noise", "volume": 0.3, "seconds": 0.15, "envelope": {"release": 0.1}}]},
  "Fall":   {"seconds": 0.8, "layers": [{"wave": "triangle", "freq": 900, "freqEnd": 60, "sweep": "exponential"}]},
  "Jump":   {"seconds": 0.25, "layers": [{"wave": "square", "freq": 440, "freqEnd": 880, "volume": 0.5,
             "envelope": {"attack": 0.01, "decay": 0.05, "sustain": 0.6, "release": 0.1}}]},
  "Duck":   {"seconds": 0.2, "layers": [{"wave": "square", "duty": 0.25, "freq": 500, "freqEnd": 200}]},
  "Button": {"seconds": 0.08, "layers": [{"wave": "sine", "freq": 1200, "envelope": {"release": 0.05}}]},
  "Coin":   {"melody": {"wave": "square", "duty": 0.25, "tempo": 600, "notes": "B5 E6:3",
             "envelope": {"release": 0.1}}},
  "Item":   {"melody": {"wave": "triangle", "tempo": 480, "notes": "C5 E5 G5 C6:2"}},
  "Crash":  {"seconds": 0.6, "layers": [{"wave": "noise", "freq": 4000, "freqEnd": 200,
             "envelope": {"attack": 0, "decay": 0.3, "sustain": 0.2, "release": 0.2}}]},
  "Birds":  {"seconds": 4, "volume": 0.5, "layers": [
             {"wave": "sine", "freq": 2600, "freqEnd": 3400, "start": 0.2, "seconds": 0.15},
             {"wave": "sine", "freq": 3000, "freqEnd": 2200, "start": 1.1, "seconds": 0.2},
             {"wave": "sine", "freq": 2800, "freqEnd": 3600, "start": 2.6, "seconds": 0.1},
             {"wave": "noise", "freq": 300, "volume": 0.05}]},
  "Stream": {"seconds": 4, "layers": [{"wave": "noise", "volume": 0.2}, {"wave": "noise", "freq": 600, "volume": 0.2}]},
  "Background": {"melody": [
             {"wave": "triangle", "tempo": 132, "beats": 0.5, "volume": 0.5,
              "notes": "E4 G4 A4 B4 A4 G4 E4 D4  E4 G4 A4 C5 B4 A4 G4:1  E4 G4 A4 B4 D5 C5 B4 A4  G4 E4 D4 E4:1 - -:1"},
             {"wave": "square", "duty": 0.25, "tempo": 132, "volume": 0.2,
              "notes": "E2 E2 A2 A2 C3 C3 B2 B2 E2 E2 A2 A2 C3 B2 E2:2"},
             {"wave": "noise", "tempo": 132, "beats": 0.5, "volume": 0.15,
              "envelope": {"attack": 0, "decay": 0.03, "sustain": 0, "release": 0.01},
              "notes": "B8 - B8 B8 B8 - B8 B8 B8 - B8 B8 B8 - B8 B8 B8 - B8 B8 B8 - B8 B8 B8 - B8 B8 B8 - B8 B8"}]}
}})";

TEST_F(AudioContent, ADozenClipsOfAGameAreMadeAtStart) {
  writeContent("audio/game.json", kDozen);
  start();
  // The count shows that no recipe was dropped.
  ASSERT_EQ(audio().clips().size(), 12u);
  double seconds = 0;
  for (const std::string& name : audio().clips().names()) seconds += audio().findClip(name)->length();
  // All three tracks add up to 16 beats: the first has 25 notes of half a beat, three steps of one
  // beat and a rest of half a beat. At 132 beats a minute that is about 7.27 s, and the tolerance
  // is one sample because a clip holds whole samples.
  EXPECT_NEAR(audio().findClip("Background")->length(), 16 * 60.0 / 132, 1.0 / engine::AudioClip::kSampleRate);
  // The cost goes to the start-up budget; reported, never asserted.
  RecordProperty("synthesis_ms", std::to_string(audio().synthesisSeconds() * 1000));
  // The total length is printed beside the time taken, so that the cost can be judged against the
  // amount of sound made.
  std::cout << "[ measure  ] 12 clips, " << seconds << " s of sound, made in " << audio().synthesisSeconds() * 1000
            << " ms\n";
}

}  // namespace
