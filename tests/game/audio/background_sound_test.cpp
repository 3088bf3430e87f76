// The music and ambience layers.
#include <functional>
#include <string>
#include <vector>

#include "sound_scene.h"

namespace {

using Strings = std::vector<std::string>;

// Drives the music and ambience layers by direct calls, then judges them by what the audio sources
// report: clips playing, volume, time and the number of voices. The set-up runs the base fixture
// first and then builds the sound objects, so each test starts with background_ ready. Waits are
// given in frames, 64 to the second.
class BackgroundSound : public SoundScene {
protected:
  void SetUp() override {
    SoundScene::SetUp();
    build();
  }
};

TEST_F(BackgroundSound, MusicSwitchedOffOnlyStopsEachLayersOwnSource) {
  background_->PlayBackground(true);
  background_->PlayCaveSound(true);
  background_->PlaySnowSound(true);
  ASSERT_EQ(voiceCount(), 5u);  // birds, stream, background, cave, snow
  Data::_Music = false;
  BackgoundSoundControler& b = *background_;
  struct Case {
    std::function<void()> play;
    engine::AudioSource* source;
  };
  // Each call must end exactly one voice, so the count runs 4, 3, 2, 1, 0; a call that also
  // silenced another layer would drop it too far.
  size_t left = 5;
  for (const Case& c :
       {Case{[&] { b.PlayBird(true); }, b.audioOther1}, Case{[&] { b.PlayStream(true); }, b.audioOther2},
        Case{[&] { b.PlayBackground(true); }, b.audioMain}, Case{[&] { b.PlayCaveSound(true); }, b.audioOther3},
        Case{[&] { b.PlaySnowSound(true); }, b.audioOther4}}) {
    c.play();
    EXPECT_TRUE(playing(c.source).empty());
    EXPECT_EQ(voiceCount(), --left);
  }
}

// Cave and snow raise the background's own source to 0.7 and leave it
// playing under their loop; only the background's start brings back 0.6.
TEST_F(BackgroundSound, CaveOrSnowLeaveTheBackgroundAt07) {
  BackgoundSoundControler& b = *background_;
  using Layer = std::function<void(bool)>;
  for (const Layer& layer :
       {Layer([&](bool on) { b.PlayCaveSound(on); }), Layer([&](bool on) { b.PlaySnowSound(on); })}) {
    // The first pass leaves the volume at 0.7, so this start also brings the second pass back to
    // 0.6.
    background_->PlayBackground(true);
    ASSERT_FLOAT_EQ(background_->audioMain->volume(), 0.6f);
    layer(true);
    EXPECT_EQ(playing(background_->audioMain), Strings{"Music"});
    EXPECT_FLOAT_EQ(background_->audioMain->volume(), 0.7f);
    layer(false);
    EXPECT_FLOAT_EQ(background_->audioMain->volume(), 0.7f) << "leaving the layer does not lower it";
  }
  EXPECT_EQ(playing(background_->audioOther3), Strings{});
  background_->PlayBackground(true);
  EXPECT_FLOAT_EQ(background_->audioMain->volume(), 0.6f);
}

TEST_F(BackgroundSound, StartingTheBackgroundAgainRestartsIt) {
  background_->PlayBackground(true);
  frames(64);
  ASSERT_GT(background_->audioMain->time(), 0.9f);
  background_->PlayBackground(true);
  EXPECT_FLOAT_EQ(background_->audioMain->time(), 0.0f);
  EXPECT_EQ(playing(background_->audioMain), Strings{"Music"});
}

TEST_F(BackgroundSound, StopCancelsTheRepeatAndAResumeDoesNotRestart) {
  background_->PlayBackground(true);
  background_->PlayCaveSound(true);
  // Started by hand so that Stop has a pending repeat to cancel.
  background_->startRoutine("waitRepeat", background_->waitRepeat());
  // Pausing before the stop checks that the later resume finds nothing to bring back.
  background_->Pause(true);
  background_->Stop();
  EXPECT_FALSE(background_->isRoutineRunning("waitRepeat"));
  background_->Pause(false);
  EXPECT_EQ(voiceCount(), 0u);
  frames(64 * 100);  // past the longest wait: the background stays off
  EXPECT_EQ(voiceCount(), 0u);
}

TEST_F(BackgroundSound, TheRepeatStartsTheBackgroundWithin20To99Seconds) {
  background_->startRoutine("waitRepeat", background_->waitRepeat());
  // 1278 frames, two short of the 20 seconds at which the earliest repeat may come.
  frames(64 * 20 - 2);
  EXPECT_TRUE(playing(background_->audioMain).empty());
  // 1278 + 5120 = 6398 frames, just under 100 seconds and so past the longest wait of 99.
  frames(64 * 80);
  EXPECT_EQ(playing(background_->audioMain), Strings{"Music"});
}

}  // namespace
