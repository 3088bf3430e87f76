// What the output would sound like: source volumes, one-shot scales and the
// listener's volume and pause, as the silent backend mixes them.
#include <gtest/gtest.h>

#include "audio_fixture.h"
#include "engine/audio/audio_listener.h"

namespace {

using audio_test::AudioFixture;
using engine::AudioListener;

// Each test starts an engine on the silent backend, plays clips on sources and reads
// audio().mixLevel(), so the expected values are sums of volumes that can be worked out by hand.
class SilentMix : public ::testing::Test, public AudioFixture {
protected:
  void SetUp() override { start(); }
};

TEST_F(SilentMix, VolumesOfSourcesAndTheListenerMultiply) {
  struct Case {
    const char* what;
    float volume, oneShotScale, listener, expected;
  };
  // A playing source gives volume * listener, and a one-shot adds its scale of the same product:
  // 0.8 * (1 + 0.5) * 0.5 = 0.6. The 1.2 case shows that the sum is not cut off at one.
  const Case cases[] = {
      {"full", 1.0f, 0.0f, 1.0f, 1.0f},
      {"half a source", 0.5f, 0.0f, 1.0f, 0.5f},
      {"half a source, half the listener", 0.5f, 0.0f, 0.5f, 0.25f},
      {"a one-shot adds its scale of the source's volume", 0.8f, 0.5f, 1.0f, 1.2f},
      {"the listener scales the one-shot too", 0.8f, 0.5f, 0.5f, 0.6f},
      {"a muted listener", 1.0f, 1.0f, 0.0f, 0.0f},
  };
  const auto& run = clip("Run", 1.0);
  const auto& jump = clip("Jump", 0.5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto& source = makeSource();
    source.setClip(&run);
    source.setVolume(c.volume);
    source.play();
    // A scale of zero marks the cases that have no one-shot.
    if (c.oneShotScale > 0) source.playOneShot(&jump, c.oneShotScale);
    AudioListener::setVolume(c.listener);
    EXPECT_FLOAT_EQ(AudioListener::volume(), c.listener);
    EXPECT_NEAR(audio().mixLevel(), c.expected, 1e-6);
    // The source is removed and a frame stepped before the next case, because a one-second clip
    // still playing would add to the next level.
    scene().destroy(&source.object());
    frames(1);
  }
}

TEST_F(SilentMix, AVolumeChangeReachesWhatIsPlaying) {
  auto& source = makeSource();
  source.setClip(&clip("Stream", 1.0));
  source.setLoop(true);
  source.play();
  source.playOneShot(&clip("Snake", 0.5));
  source.setVolume(0.5f);  // as a stream sets it after the snake started
  // Both sounds started at volume 1 and now count 0.5 each. Had the one-shot kept the volume it
  // started with, the sum would be 1.5.
  EXPECT_NEAR(audio().mixLevel(), 1.0, 1e-6);
}

TEST_F(SilentMix, VolumesAreKeptFromZeroToOne) {
  auto& source = makeSource();
  source.setVolume(1.7f);
  EXPECT_EQ(source.volume(), 1.0f);
  source.setVolume(-0.2f);
  EXPECT_EQ(source.volume(), 0.0f);
  AudioListener::setVolume(3);
  EXPECT_EQ(AudioListener::volume(), 1.0f);
}

TEST_F(SilentMix, PausedSourcesAreNotHeard) {
  auto& music = makeSource("Music");
  auto& coins = makeSource("Coins");
  music.setClip(&clip("Background", 1.0));
  music.setLoop(true);
  music.setVolume(0.6f);
  music.play();
  coins.playOneShot(&clip("Coin", 0.5), 0.6f);
  music.pause();
  // The held music adds nothing, which leaves the coin at 1 * 0.6. After unPause both count again,
  // 0.6 + 0.6.
  EXPECT_NEAR(audio().mixLevel(), 0.6, 1e-6);  // the pickup sound plays on
  music.unPause();
  EXPECT_NEAR(audio().mixLevel(), 1.2, 1e-6);
}

TEST_F(SilentMix, TheListenersPauseHoldsEverythingAndChangesNoSource) {
  auto& source = makeSource();
  source.setClip(&clip("Run", 0.5));
  source.play();
  frames(6);
  AudioListener::setPause(true);
  EXPECT_TRUE(AudioListener::pause());
  EXPECT_EQ(audio().mixLevel(), 0.0f);
  // Two seconds of frames are four times the clip's length, so a clock that still ran would have
  // ended the sound. The time stays at 6 / 60 = 0.1.
  frames(120);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time(), 0.1, 1e-6);
  AudioListener::setPause(false);
  EXPECT_NEAR(audio().mixLevel(), 1.0, 1e-6);
  // The six frames heard before the pause and those after it make up the half second. The 120 held
  // frames do not count.
  EXPECT_NEAR((6 + framesUntilSilent(source)) * audio_test::kFrame, 0.5, audio_test::kFrame);
}

// No fixture is used here, so there is no engine and no audio system behind the static calls.
TEST(AudioListenerAlone, WithoutAnAudioSystemReadsAnswerDefaultsAndWritesAreDropped) {
  AudioListener::setVolume(0.2f);
  AudioListener::setPause(true);
  EXPECT_EQ(AudioListener::volume(), 1.0f);
  EXPECT_FALSE(AudioListener::pause());
}

}  // namespace
