// Playing, looping, pausing and one-shots on the silent backend: the clocks
// every backend shares.
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include "audio_fixture.h"
#include "engine/core/game_time.h"
#include "engine/core/scene.h"

namespace {

using audio_test::AudioFixture;
using audio_test::kFrame;
using audio_test::kTimingCases;
using audio_test::TimingCase;

// Tests here step whole frames of 1/60 s and compare source.time(), isPlaying() and the system's
// list of voices. A length found by counting frames can be off by part of a frame, hence the
// tolerance of kFrame, while positions are checked to 1e-6.
class SilentSource : public ::testing::Test, public AudioFixture {
protected:
  void SetUp() override {
    start();
    // A fatal failure in SetUp keeps the test body from running, so a wrong backend shows up here
    // and not as a row of timing failures.
    ASSERT_EQ(audio().backendName(), "silent");
  }
};

class SilentTiming : public SilentSource, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(SilentTiming, PlaysForTheClipLengthOverThePitch) {
  const TimingCase c = GetParam();
  auto& source = makeSource();
  source.setClip(&clip("Tone", c.seconds));
  source.setPitch(c.pitch);
  source.play();
  // play() counts as playing at once, before a frame has been stepped.
  EXPECT_TRUE(source.isPlaying());
  const double played = framesUntilSilent(source) * kFrame;
  // For example 0.3333 s at pitch 1.5 lasts 0.2222 s, which falls between 13 and 14 frames.
  EXPECT_NEAR(played, c.seconds / c.pitch, kFrame);
  EXPECT_FALSE(source.isPlaying());
  // A sound that has run out also leaves the list of voices; it does not stay there as a finished
  // entry.
  EXPECT_TRUE(audio().voices().empty());
}

// The lambda makes each case's name the end of the test's name, so the names in kTimingCases must
// be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, SilentTiming, ::testing::ValuesIn(kTimingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SilentSource, APitchChangeDuringPlayRescalesWhatIsLeft) {
  auto& source = makeSource();
  source.setClip(&clip("Tone", 1.0));
  source.play();
  frames(15);  // a quarter of the clip at pitch 1
  EXPECT_NEAR(source.time(), 0.25, 1e-6);
  source.setPitch(2);  // the other three quarters take 0.375 s
  // The 15 frames at pitch 1 took 0.25 s, and the remaining 0.75 s of clip at pitch 2 take 0.375
  // s, 0.625 s in all.
  const double played = 0.25 + framesUntilSilent(source) * kFrame;
  EXPECT_NEAR(played, 0.625, kFrame);
}

TEST_F(SilentSource, KeepsPlayingWhileTheGameClockStands) {
  auto& source = makeSource();
  source.setClip(&clip("Tone", 0.5));
  // With a time scale of zero the game clock does not advance, yet the clip still ends after half
  // a second of frames: sounds run on unscaled frame time.
  engine().time().setTimeScale(0);
  source.play();
  EXPECT_NEAR(framesUntilSilent(source) * kFrame, 0.5, kFrame);
}

TEST_F(SilentSource, ALoopPlaysUntilStopped) {
  auto& source = makeSource();
  source.setClip(&clip("Tone", 0.5));
  source.setLoop(true);
  source.play();
  frames(100);  // 3.33 loops
  EXPECT_TRUE(source.isPlaying());
  // 100 frames are 1.6667 s. Three full rounds take 1.5 s of that, so the position wraps to 0.1667
  // and does not keep growing.
  EXPECT_NEAR(source.time(), 100 * kFrame - 3 * 0.5, 1e-6);
  // stop() acts at once: the position is back at zero and the voice is gone without another frame.
  source.stop();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(source.time(), 0.0f);
  EXPECT_TRUE(audio().voices().empty());
}

TEST_F(SilentSource, ALoopTurnedOffEndsAtTheEndOfItsRound) {
  auto& source = makeSource();
  source.setClip(&clip("Tone", 0.5));
  source.setLoop(true);
  source.play();
  frames(40);  // 0.1666 s into the second round
  source.setLoop(false);
  // After 40 frames, 0.6667 s have passed and 0.3333 s of the second round are left. Turning the
  // loop off neither cuts the sound nor grants another round.
  EXPECT_NEAR(framesUntilSilent(source) * kFrame, 0.5 - 40 * kFrame + 0.5, kFrame);
}

TEST_F(SilentSource, PauseHoldsThePositionAndUnPauseGoesOnFromIt) {
  auto& source = makeSource();
  source.setClip(&clip("Tone", 1.0));
  source.play();
  frames(20);
  source.pause();
  EXPECT_FALSE(source.isPlaying());
  const float held = source.time();
  frames(90);
  EXPECT_FLOAT_EQ(source.time(), held);
  // A paused source reports that it is not playing but keeps its voice in the list, which is where
  // unPause() picks it up.
  EXPECT_FALSE(audio().voices().empty());
  source.unPause();
  EXPECT_TRUE(source.isPlaying());
  // Only the frames it was heard count: 20 before the pause, the rest after.
  EXPECT_NEAR((20 + framesUntilSilent(source)) * kFrame, 1.0, kFrame);
}

TEST_F(SilentSource, PlayAgainStartsOver) {
  auto& source = makeSource();
  source.setClip(&clip("Tone", 0.5));
  source.play();
  frames(20);
  source.play();
  EXPECT_EQ(source.time(), 0.0f);
  // A second play() takes the place of the first sound. Two voices here would mean that the source
  // is heard twice.
  EXPECT_EQ(audio().voices().size(), 1u);
  EXPECT_NEAR(framesUntilSilent(source) * kFrame, 0.5, kFrame);
}

TEST_F(SilentSource, AOneShotOverAPlayingSourceEndsOnItsOwnAndLeavesTheSourcePlaying) {
  auto& source = makeSource();
  source.setClip(&clip("Run", 1.0));
  source.setLoop(true);
  source.play();
  frames(10);
  source.playOneShot(&clip("Jump", 0.25));
  ASSERT_EQ(audio().voices().size(), 2u);
  EXPECT_NEAR(source.time(), 10 * kFrame, 1e-6);  // the one-shot did not restart the run loop
  frames(16);                                     // 0.2666 s: the jump is over
  ASSERT_EQ(audio().voices().size(), 1u);
  // The voice that remains must be the looping one, which the flag tells apart from the one-shot.
  EXPECT_FALSE(audio().voices()[0].oneShot);
  EXPECT_TRUE(source.isPlaying());
}

// The source has no clip of its own here, so isPlaying() is true only because of the one-shot. At
// pitch 2 the 0.4 s clip takes 0.2 s.
TEST_F(SilentSource, AOneShotAloneCountsAsPlayingForItsLengthAtTheSourcesPitch) {
  auto& source = makeSource();
  const auto& coin = clip("Coin", 0.4);
  source.playOneShot(&coin);
  EXPECT_NEAR(framesUntilSilent(source) * kFrame, 0.4, kFrame);
  source.setPitch(2);
  source.playOneShot(&coin);
  EXPECT_NEAR(framesUntilSilent(source) * kFrame, 0.2, kFrame);
}

TEST_F(SilentSource, OneShotsOverlapEachOther) {
  auto& source = makeSource();
  const auto& coin = clip("Coin", 0.5);
  source.playOneShot(&coin);
  frames(15);
  source.playOneShot(&coin);
  frames(16);  // the first is over, the second half way
  // By now 31 frames, 0.5167 s, have passed for the first coin and 16 frames, 0.2667 s, for the
  // second. The one left is enough for the source to count as playing.
  EXPECT_EQ(audio().voices().size(), 1u);
  EXPECT_TRUE(source.isPlaying());
}

TEST_F(SilentSource, StopAndPauseTakeTheOneShotsAlong) {
  auto& source = makeSource();
  source.setClip(&clip("Run", 1.0));
  source.play();
  source.playOneShot(&clip("Hurt", 0.5));
  source.pause();
  EXPECT_FALSE(source.isPlaying());
  // One second would be enough for both the half-second one-shot and the one-second clip to run
  // out if their clocks went on.
  frames(60);
  EXPECT_EQ(audio().voices().size(), 2u);  // neither ran out while paused
  source.stop();
  EXPECT_TRUE(audio().voices().empty());
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(SilentSource, ANewClipStopsTheSourcesOwnSoundButNotItsOneShots) {
  auto& source = makeSource();
  source.setClip(&clip("Stream", 1.0));
  source.setLoop(true);
  source.play();
  source.playOneShot(&clip("Snake", 0.5));
  // Changing the clip ends the source's own voice at once and does not start the new clip, so the
  // one-shot is the only voice left and the position reads zero.
  source.setClip(&clip("Monkey", 0.5));
  ASSERT_EQ(audio().voices().size(), 1u);
  EXPECT_TRUE(audio().voices()[0].oneShot);
  EXPECT_EQ(source.time(), 0.0f);
}

TEST_F(SilentSource, PitchZeroHoldsTheSoundWhereItIs) {
  auto& source = makeSource();
  source.setClip(&clip("Run", 0.5));
  source.play();
  frames(6);
  source.setPitch(0);
  frames(120);
  // Unlike a pause, pitch zero leaves isPlaying() true. The position stays at 6 / 60 = 0.1 and the
  // sound adds nothing to the mix.
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time(), 0.1, 1e-6);
  EXPECT_EQ(audio().mixLevel(), 0.0f);  // held silent
}

TEST_F(SilentSource, SeekingMovesThePosition) {
  auto& source = makeSource();
  source.setClip(&clip("Music", 1.0));
  source.play();
  source.setTime(0.75f);
  EXPECT_NEAR(source.time(), 0.75, 1e-6);
  // From 0.75 in a one-second clip 0.25 s are left, so the seek moves the end of the sound too and
  // not just the time reported.
  EXPECT_NEAR(framesUntilSilent(source) * kFrame, 0.25, kFrame);
}

TEST_F(SilentSource, DisablingStopsAndEnablingPlaysWhenPlayOnAwakeIsSet) {
  auto& source = makeSource();
  source.setClip(&clip("Birds", 1.0));
  source.setLoop(true);
  source.setPlayOnAwake(true);
  // The source was already active when the flag was set, so the object is switched off and on
  // again to go through enabling with the flag in place.
  source.object().setActive(false);
  EXPECT_FALSE(source.isPlaying());
  source.object().setActive(true);
  EXPECT_TRUE(source.isPlaying());
  source.setEnabled(false);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(audio().voices().empty());

  // Without the flag, enabling does not bring back the sound that disabling stopped.
  source.setPlayOnAwake(false);
  source.setEnabled(true);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(SilentSource, ADestroyedSourceTakesItsSoundsAlong) {
  auto& source = makeSource();
  source.setClip(&clip("Run", 1.0));
  source.play();
  source.playOneShot(&clip("Jump", 0.5));
  scene().destroy(&source.object());
  frames(1);
  // After the frame neither the source's own voice nor its one-shot may be left in the list, since
  // both belong to the destroyed source.
  EXPECT_TRUE(audio().voices().empty());
  EXPECT_EQ(audio().mixLevel(), 0.0f);
}

TEST_F(SilentSource, ClipsByNameAreFoundWhenPlayedAndUnknownNamesAreLogged) {
  // The returned reference is not needed, as the source below finds the clip by its name.
  clip("Jump", 0.25);
  auto& source = makeSource();
  source.setClip("Jump");
  source.play();
  EXPECT_TRUE(source.isPlaying());
  // An unknown name does not throw here: the source stays quiet, and the log gives both the name
  // asked for and the object that asked.
  source.setClip("Jupm");
  source.play();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(engine().log().contains("no clip named \"Jupm\" for Speaker"));
  // A one-shot names its own clip, so it plays even though the source's clip name leads nowhere.
  source.playOneShot("Jump");
  EXPECT_TRUE(source.isPlaying());
}

// A source may outlive the audio system it played on (a scene kept apart
// from an engine): it goes quiet and nothing points at what is gone.
TEST(AudioSourceAlone, OutlivesItsAudioSystem) {
  // The clock and the scene are declared outside the inner block, so the audio system and the clip
  // in its library are destroyed first while the source lives on.
  engine::GameTime clock;
  engine::Scene scene(clock);
  auto* source = scene.createObject("Speaker")->addComponent<engine::AudioSource>();
  {
    engine::AudioSystem audio(engine::AudioOptions{.headless = true});
    const auto& c = audio.clips().add(engine::AudioClip("Tone", std::vector<float>(4410, 0.5f)));
    source->setClip(&c);
    source->play();
    EXPECT_TRUE(source->isPlaying());
  }
  EXPECT_FALSE(source->isPlaying());
  // These calls come after the system is gone, so they must work on the source's own state alone.
  source->stop();
  source->setVolume(0.5f);
  EXPECT_EQ(source->time(), 0.0f);
}

}  // namespace
