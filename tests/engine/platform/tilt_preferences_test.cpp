// Tilt preferences in the key-value store: saved, read back by the next run,
// and defaults for whatever is missing or unreadable.
#include "engine/platform/tilt_preferences.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/storage/key_value_store.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

// The first store is closed at the end of the inner scope, before the second one opens the same
// file, so what comes back must have been written to disk. The expected values are the defaults
// plus one step: 0.7 + 0.15 = 0.85 and 0.2 - 0.05 = 0.15.
TEST(TiltPreferences, SavedOnesAreReadBackAfterARestart) {
  const fs::path dir = fs::temp_directory_path() / ("tilt-prefs-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  TiltPreferences p;
  p.adjustSensitivity(0.15f);
  p.adjustDeadZone(-0.05f);
  p.neutral = normalized(Vec3{0.3f, -0.2f, -0.9f});
  {
    auto store = KeyValueStore::open(dir / KeyValueStore::kFileName, nullptr);
    ASSERT_TRUE(store);
    ASSERT_TRUE(p.save(*store));
  }
  auto store = KeyValueStore::open(dir / KeyValueStore::kFileName, nullptr);
  ASSERT_TRUE(store);
  const TiltPreferences back = TiltPreferences::load(*store);
  EXPECT_FLOAT_EQ(back.settings.sensitivity, 0.85f);
  EXPECT_FLOAT_EQ(back.settings.deadZone, 0.15f);
  EXPECT_NEAR(back.neutral.x, p.neutral.x, 1e-6f);
  EXPECT_NEAR(back.neutral.y, p.neutral.y, 1e-6f);
  EXPECT_NEAR(back.neutral.z, p.neutral.z, 1e-6f);
  store.reset();
  fs::remove_all(dir);
}

TEST(TiltPreferences, AdjustmentsStayInsideTheirRanges) {
  TiltPreferences p;
  // Forty steps of 0.05 come to 2.0, which must stay more than the width of either range for the
  // clamp to be reached. The comma makes both calls the body of the loop.
  for (int i = 0; i < 40; ++i) p.adjustSensitivity(0.05f), p.adjustDeadZone(0.05f);
  EXPECT_FLOAT_EQ(p.settings.sensitivity, TiltPreferences::kMaxSensitivity);
  EXPECT_FLOAT_EQ(p.settings.deadZone, TiltPreferences::kMaxDeadZone);
  for (int i = 0; i < 40; ++i) p.adjustSensitivity(-0.05f), p.adjustDeadZone(-0.05f);
  EXPECT_FLOAT_EQ(p.settings.sensitivity, TiltPreferences::kMinSensitivity);
  EXPECT_FLOAT_EQ(p.settings.deadZone, 0.0f);
}

struct StoredCase {
  const char* name;
  const char* key;
  const char* text;
};

class UnreadableSetting : public ::testing::TestWithParam<StoredCase> {};

// Each case spoils one key and leaves the others missing, and all three preferences are compared,
// so a bad text may not disturb its neighbours either.
TEST_P(UnreadableSetting, LeavesTheDefault) {
  auto store = KeyValueStore::openInMemory();
  store->setString(GetParam().key, GetParam().text);
  const TiltPreferences p = TiltPreferences::load(*store);
  const TiltPreferences defaults;
  EXPECT_EQ(p.settings.deadZone, defaults.settings.deadZone);
  EXPECT_EQ(p.settings.sensitivity, defaults.settings.sensitivity);
  EXPECT_EQ(p.neutral, defaults.neutral);
}

// A stored number outside its range is refused rather than clamped: a dead zone of "1" gives the
// default, not kMaxDeadZone. NaN needs its own case because it compares false with both ends of a
// range.
INSTANTIATE_TEST_SUITE_P(Stored, UnreadableSetting,
                         ::testing::Values(StoredCase{"DeadZoneNotANumber", TiltPreferences::kDeadZoneKey, "wide"},
                                           StoredCase{"DeadZoneTooWide", TiltPreferences::kDeadZoneKey, "1"},
                                           StoredCase{"SensitivityNegative", TiltPreferences::kSensitivityKey, "-0.5"},
                                           StoredCase{"SensitivityNaN", TiltPreferences::kSensitivityKey, "nan"},
                                           StoredCase{"NeutralOfNoLength", TiltPreferences::kNeutralKey, "(0, 0, 0)"},
                                           StoredCase{"NeutralNotAVector", TiltPreferences::kNeutralKey, "flat"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TiltPreferences, TheNeutralTiltReadsFlat) {
  TiltPreferences p;
  p.neutral = normalized(Vec3{0.5f, 0.0f, -0.8f});
  // This is twice (0.5, 0, -0.8), so it must read as straight down, (0, 0, -1). A zero vector has
  // no direction to turn, and gives kFlat exactly.
  const Vec3 r = p.reading(Vec3{1.0f, 0.0f, -1.6f});  // the same direction, any length
  EXPECT_NEAR(r.x, 0.0f, 1e-5f);
  EXPECT_NEAR(r.y, 0.0f, 1e-5f);
  EXPECT_NEAR(r.z, -1.0f, 1e-5f);
  EXPECT_EQ(p.reading(Vec3{}), TiltPreferences::kFlat);
}

}  // namespace
