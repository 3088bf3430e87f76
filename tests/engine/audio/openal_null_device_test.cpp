// The OpenAL backend on OpenAL Soft's null device: a real device that plays
// into nothing. Sounds start and end on the same frames as on the silent
// backend, and the device's own state gives the same mix.
#include <gtest/gtest.h>

#include <cstdlib>

#include "audio_fixture.h"
#include "engine/audio/audio_listener.h"

namespace {

using audio_test::AudioFixture;
using audio_test::kFrame;
using audio_test::kTimingCases;
using audio_test::TimingCase;

class OpenAlNull : public ::testing::Test, public AudioFixture {
public:
  OpenAlNull() : AudioFixture(/*headless=*/false) {}

  static void SetUpTestSuite() {
    // Read when the process opens its first device.
    setenv("ALSOFT_DRIVERS", "null", 1);
    unsetenv("ALSOFT_CONF");
  }

protected:
  void SetUp() override {
    start();
    ASSERT_EQ(audio().backendName(), "openal");
  }
};

class OpenAlNullTiming : public OpenAlNull, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(OpenAlNullTiming, PlaysForTheClipLengthOverThePitch) {
  const TimingCase c = GetParam();
  auto& source = makeSource();
  source.setClip(&clip("Tone", c.seconds));
  source.setPitch(c.pitch);
  source.play();
  EXPECT_GT(audio().mixLevel(), 0.0f);  // the device plays it
  EXPECT_NEAR(framesUntilSilent(source) * kFrame, c.seconds / c.pitch, kFrame);
  EXPECT_EQ(audio().mixLevel(), 0.0f);  // and was told to stop
}

INSTANTIATE_TEST_SUITE_P(Cases, OpenAlNullTiming, ::testing::ValuesIn(kTimingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OpenAlNull, LoopsPausesAndStopsAsTheSilentBackendDoes) {
  auto& source = makeSource();
  source.setClip(&clip("Run", 0.5));
  source.setLoop(true);
  source.play();
  frames(100);
  EXPECT_TRUE(source.isPlaying());
  source.pause();
  EXPECT_EQ(audio().mixLevel(), 0.0f);
  const float held = source.time();
  frames(30);
  EXPECT_FLOAT_EQ(source.time(), held);
  source.unPause();
  EXPECT_NEAR(audio().mixLevel(), 1.0, 1e-6);
  source.stop();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(audio().mixLevel(), 0.0f);
}

TEST_F(OpenAlNull, OneShotsAndVolumesReachTheDevice) {
  auto& source = makeSource();
  source.setClip(&clip("Run", 1.0));
  source.setLoop(true);
  source.setVolume(0.8f);
  source.play();
  source.playOneShot(&clip("Jump", 0.25), 0.5f);
  engine::AudioListener::setVolume(0.5f);
  EXPECT_NEAR(audio().mixLevel(), (0.8 + 0.4) * 0.5, 1e-6);
  frames(16);  // the jump is over
  EXPECT_EQ(audio().voices().size(), 1u);
  EXPECT_NEAR(audio().mixLevel(), 0.8 * 0.5, 1e-6);
  source.setPitch(0);  // held silent
  EXPECT_EQ(audio().mixLevel(), 0.0f);
  EXPECT_TRUE(source.isPlaying());
}

TEST_F(OpenAlNull, ClipsUploadedOnceServeManySounds) {
  const auto& coin = clip("Coin", 0.2);
  auto& a = makeSource("A");
  auto& b = makeSource("B");
  for (int i = 0; i < 20; ++i) {
    a.playOneShot(&coin);
    b.playOneShot(&coin);
    frames(3);
  }
  EXPECT_NEAR(framesUntilSilent(a) * kFrame, 0.2 - 3 * kFrame, kFrame);
  EXPECT_FALSE(b.isPlaying());
  EXPECT_EQ(audio().mixLevel(), 0.0f);
}

TEST(OpenAlHeadless, AHeadlessRunNeverOpensTheDevice) {
  setenv("ALSOFT_DRIVERS", "null", 1);
  AudioFixture f(/*headless=*/true);
  f.start();
  EXPECT_EQ(f.audio().backendName(), "silent");
}

}  // namespace
