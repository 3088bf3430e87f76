// The synthesised clips kept in the data folder: read back as they were
// made, made again when a recipe changed, and a damaged file never trusted
// but replaced.
#include "engine/audio/internal/clip_cache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <cstring>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/clip_library.h"
#include "engine/audio/internal/synthesizer.h"

namespace {

namespace fs = std::filesystem;
using engine::AudioClip;
using engine::ClipCache;
using engine::ClipLibrary;

// The clips are a few hundredths of a second long, which keeps the many rounds of synthesis in
// these tests quick.
constexpr const char* kRecipes = R"({"clips": {
  "Beep": {"seconds": 0.05, "layers": [{"wave": "square", "freq": 440}]},
  "Hiss": {"seconds": 0.03, "seed": 3, "layers": [{"wave": "noise", "freq": 3000}]}
}})";

// Every test works in a temporary folder with one recipe file and a cache file beside the audio
// folder. load() goes through the cache, made() goes around it, and writeSilentCache() plants a
// valid file with the wrong sound, so comparing samples shows which way a clip came.
class ClipCacheTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The test's name in the path keeps tests that run at the same time out of each other's
    // folder. Anything an earlier run left there is removed before the recipes are written.
    root_ = fs::temp_directory_path() /
            ("clip-cache-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "audio");
    writeRecipes(kRecipes);
  }
  void TearDown() override { fs::remove_all(root_); }

  // The stream is a temporary, so the file is closed at the end of the statement and complete
  // before anyone reads it.
  void writeRecipes(const std::string& text) const { std::ofstream(root_ / "audio" / "sounds.json") << text; }
  fs::path cacheFile() const { return root_ / ClipCache::kFileName; }
  // The identity is worked out from the recipe file on each call, so it follows a call of
  // writeRecipes().
  uint64_t identity() const { return ClipCache::identityOf({root_ / "audio" / "sounds.json"}); }

  // The samples of `name` as a library with the cache file loads them.
  std::vector<int16_t> load(const std::string& name) const {
    // A new library on each call stands for a new start of the game: only the cache file carries
    // over from one call to the next.
    ClipLibrary library;
    library.setCacheFile(cacheFile());
    library.loadFolder(root_ / "audio");
    const AudioClip* clip = library.find(name);
    // The samples are copied out because the library, and the clip with it, is gone when this
    // returns. A missing clip gives an empty list.
    return clip ? std::vector<int16_t>(clip->pcm16().begin(), clip->pcm16().end()) : std::vector<int16_t>{};
  }
  // The samples as the synthesiser makes them, with no cache at all.
  std::vector<int16_t> made(const std::string& name) const {
    ClipLibrary library;
    library.loadFolder(root_ / "audio");
    const AudioClip* clip = library.find(name);
    return std::vector<int16_t>(clip->pcm16().begin(), clip->pcm16().end());
  }
  // A cache of the right identity whose clips are silent: only a library
  // that reads the file plays silence.
  void writeSilentCache() const {
    // Beep comes before Hiss, the same order that cacheReads() asks for; a read with the names the
    // other way round is refused.
    std::vector<AudioClip> clips;
    clips.emplace_back("Beep", std::vector<float>(100, 0.0f));
    clips.emplace_back("Hiss", std::vector<float>(50, 0.0f));
    // ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(ClipCache::write(cacheFile(), identity(), clips));
  }
  bool cacheReads() const { return ClipCache::read(cacheFile(), identity(), {"Beep", "Hiss"}).has_value(); }

  fs::path root_;
};

TEST_F(ClipCacheTest, TheClipsMadeAreKeptAndTheNextStartReadsThem) {
  // There is no cache file yet, so this first load has to synthesise, and it leaves the file
  // behind for the next one.
  const std::vector<int16_t> beep = load("Beep");
  EXPECT_EQ(beep, made("Beep"));
  ASSERT_TRUE(cacheReads()) << "the first start keeps what it made";
  EXPECT_EQ(load("Beep"), beep);
  EXPECT_EQ(load("Hiss"), made("Hiss"));

  writeSilentCache();
  // 100 zero samples can only come from the planted file, as the recipe makes a square wave.
  EXPECT_EQ(load("Beep"), std::vector<int16_t>(100, 0)) << "a start with a good cache does not synthesise";
}

TEST_F(ClipCacheTest, AChangedRecipeIsMadeAgainAndKept) {
  // The planted file is valid for the first recipes. Changing Beep from 440 to 660 changes the
  // identity, so the silence in it must not be played.
  writeSilentCache();
  writeRecipes(R"({"clips": {
    "Beep": {"seconds": 0.05, "layers": [{"wave": "square", "freq": 660}]},
    "Hiss": {"seconds": 0.03, "seed": 3, "layers": [{"wave": "noise", "freq": 3000}]}
  }})");
  EXPECT_EQ(load("Beep"), made("Beep"));
  // cacheReads() now uses the identity of the new recipes, so the old file could not pass here.
  EXPECT_TRUE(cacheReads()) << "kept again for the new recipe";
}

// apply changes the bytes of a valid cache file in place, before they are written back.
struct Damage {
  const char* what;
  void (*apply)(std::string& bytes);
};

// The two byte changes use XOR, so the byte is sure to differ whatever it held. Byte 8 is the
// first one after the eight letters that open the file, where the format version begins.
const Damage kDamages[] = {
    {"empty", [](std::string& b) { b.clear(); }},
    {"cut in half", [](std::string& b) { b.resize(b.size() / 2); }},
    {"cut by one byte", [](std::string& b) { b.pop_back(); }},
    {"one sample byte changed", [](std::string& b) { b[b.size() / 2] ^= 0x40; }},
    {"another format version", [](std::string& b) { b[8] ^= 1; }},
    {"one byte more", [](std::string& b) { b.push_back('x'); }},
    {"not a cache at all", [](std::string& b) { b = "{\"clips\": {}}"; }},
};

TEST_F(ClipCacheTest, ADamagedFileIsNeverTrustedAndIsMadeAgain) {
  for (const Damage& d : kDamages) {
    SCOPED_TRACE(d.what);
    // Every round begins with a valid file, so that only the damage of this round can be the cause
    // of a refusal.
    writeSilentCache();
    std::string bytes;
    {
      // The inner block closes the reader before the same file is opened for writing.
      std::ifstream in(cacheFile(), std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    d.apply(bytes);
    std::ofstream(cacheFile(), std::ios::binary | std::ios::trunc) << bytes;
    // This has to come before load(), which replaces the damaged file with a good one.
    EXPECT_FALSE(cacheReads());
    EXPECT_EQ(load("Beep"), made("Beep"));
    EXPECT_TRUE(cacheReads()) << "written whole again";
  }
}

// A whole, well-summed file from the build that kept 32-bit float samples:
// read as 16-bit ones it would play as noise.
std::string floatSampleFile(uint64_t identity, const std::vector<std::pair<std::string, std::vector<float>>>& clips) {
  // The layout is the opening mark, format version 1, the synthesiser's version, the identity and
  // the number of clips. Each clip follows with the length of its name, the name, the number of
  // samples and the samples, and the checksum closes the file.
  std::string b("RUNCLIPS");
  // Values are appended as they lie in memory, so the type passed in decides how many bytes are
  // written. That is why the sizes below are cast to a fixed width.
  auto put = [&b](const auto& v) { b.append(reinterpret_cast<const char*>(&v), sizeof v); };
  put(uint32_t{1});
  put(engine::Synthesizer::kVersion);
  put(identity);
  put(static_cast<uint32_t>(clips.size()));
  for (const auto& [name, samples] : clips) {
    put(static_cast<uint32_t>(name.size()));
    b += name;
    put(static_cast<uint64_t>(samples.size()));
    b.append(reinterpret_cast<const char*>(samples.data()), samples.size() * sizeof(float));
  }
  uint64_t h = 1469598103934665603ull;  // the file's checksum: FNV-1a over 8-byte words, then the bytes left
  size_t i = 0;
  for (; i + 8 <= b.size(); i += 8) {
    uint64_t word;
    // The bytes are copied into the word because the position in the string need not be aligned
    // for a 64-bit read.
    std::memcpy(&word, b.data() + i, sizeof word);
    h = (h ^ word) * 1099511628211ull;
  }
  // The cast to unsigned char matters: a negative char would be sign-extended and would change the
  // upper bits of the sum as well.
  for (; i < b.size(); ++i) h = (h ^ static_cast<unsigned char>(b[i])) * 1099511628211ull;
  // The checksum covers all the bytes before it, so it has to be added last.
  put(h);
  return b;
}

TEST_F(ClipCacheTest, AFileOfFloatSamplesFromAnEarlierBuildIsMadeAgain) {
  // Identity, names and checksum are all right for the current recipes, which leaves the form of
  // the samples as the reason to refuse the file.
  std::ofstream(cacheFile(), std::ios::binary | std::ios::trunc)
      << floatSampleFile(identity(), {{"Beep", std::vector<float>(100, 0.5f)}, {"Hiss", std::vector<float>(50, 0.5f)}});
  // 150 float samples alone take 600 bytes, so a larger file shows that samples and header were
  // really written.
  ASSERT_TRUE(fs::file_size(cacheFile()) > 600u);
  EXPECT_FALSE(cacheReads());
  EXPECT_EQ(load("Beep"), made("Beep"));
  EXPECT_TRUE(cacheReads()) << "written again in the present form";
}

TEST_F(ClipCacheTest, ACacheOfOtherClipsIsNotRead) {
  writeSilentCache();
  // The same valid file is refused for another identity, for a shorter list of names and for the
  // right names in another order.
  EXPECT_FALSE(ClipCache::read(cacheFile(), identity() + 1, {"Beep", "Hiss"}));
  EXPECT_FALSE(ClipCache::read(cacheFile(), identity(), {"Beep"}));
  EXPECT_FALSE(ClipCache::read(cacheFile(), identity(), {"Hiss", "Beep"}));
}

TEST_F(ClipCacheTest, AFolderThatCannotBeWrittenOnlyKeepsNothing) {
  // The parent folder does not exist, and write() reports the failure by returning false; it
  // neither throws nor creates the folder.
  const fs::path nowhere = root_ / "no such folder" / ClipCache::kFileName;
  EXPECT_FALSE(ClipCache::write(nowhere, identity(), {}));
  ClipLibrary library;
  library.setCacheFile(nowhere);
  library.loadFolder(root_ / "audio");
  // Failing to keep the clips must not cost the game its sound: they are made as usual and found
  // by name.
  ASSERT_NE(library.find("Beep"), nullptr);
  EXPECT_FALSE(fs::exists(nowhere));
}

}  // namespace
