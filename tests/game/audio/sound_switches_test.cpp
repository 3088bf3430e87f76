// The menu's music and sound switches, the saved setting, and the game
// scene's sound objects with their clips.
#include <string>
#include <vector>

#include "engine/content/content_library.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/label.h"
#include "game/audio/SoundSwitches.h"
#include "game/core/GameController.h"
#include "sound_scene.h"

namespace {

using Strings = std::vector<std::string>;

// Does not build the sound objects in SetUp(), so that a test can first put a setting into the
// store.
class SoundSwitchesTest : public SoundScene {
protected:
  SoundSwitches* switches() {
    // The menu is hidden until it is shown, as in the game.
    engine::SceneObject* menu = scene_->createObject("Menu");
    // Inactive while the component is added and its labels are assigned, so both labels are in
    // place when the switches wake up with the menu.
    menu->setActive(false);
    auto* s = menu->addComponent<SoundSwitches>();
    s->_lbMusic = scene_->createObject("MusicText")->addComponent<engine::Label>();
    s->_lbSound = scene_->createObject("SoundText")->addComponent<engine::Label>();
    menu->setActive(true);
    frames(1);
    return s;
  }
};

TEST_F(SoundSwitchesTest, MusicOffStopsTheMusicAtOnceAndIsSaved) {
  build();
  SoundSwitches* s = switches();
  EXPECT_EQ(s->_lbMusic->text, "MUSIC ON");
  s->ToggleMusic();
  EXPECT_FALSE(Data::_Music);
  EXPECT_EQ(s->_lbMusic->text, "MUSIC OFF");
  // No frame has run since the toggle, so the ambience was stopped inside the call.
  EXPECT_EQ(voiceCount(), 0u);
  // Music comes first and sound second, as the other order in the sound test below confirms.
  EXPECT_EQ(engine_->store().getString("Setting.txt"), "False*True");
  s->ToggleMusic();  // between runs: the opening ambience again
  EXPECT_EQ(playing(background_->audioOther1), Strings{"Birds"});
  EXPECT_EQ(playing(background_->audioOther2), Strings{"Stream"});
}

TEST_F(SoundSwitchesTest, SoundOffStopsEveryEffectButNotTheMusic) {
  build();
  SoundSwitches* s = switches();
  // These four calls start five voices, since the pursuit brings the flapping with it. With the
  // birds and the stream that makes seven, of which two may remain.
  player_->PlayHurt(true);
  enemy_->PlayPersuit(true);
  game_->PlayCollectItem(true);
  obstruct_->PlayTream(true);
  s->ToggleSound();
  EXPECT_EQ(s->_lbSound->text, "SOUND OFF");
  EXPECT_EQ(voiceCount(), 2u) << "the birds and the stream play on";
  EXPECT_EQ(engine_->store().getString("Setting.txt"), "True*False");
}

TEST_F(SoundSwitchesTest, TheSavedSettingIsReadBeforeTheGameOpens) {
  // Has to come before build(), whose frame is where the setting takes effect.
  engine_->store().setString("Setting.txt", "False*False");
  build();
  EXPECT_FALSE(Data::_Music);
  EXPECT_FALSE(Data::_Sound);
  // With music off the opening ambience does not start either.
  EXPECT_EQ(voiceCount(), 0u);
}

// The game scene itself: every clip its sound objects name exists, and a
// run started and paused through the game controller is heard so.
TEST(GameSceneSounds, TheSceneNamesRealClipsAndARunSoundsAndPauses) {
  // This test has no fixture: it loads the real scene from the full content folder and so repeats
  // the set-up steps itself.
  registerGameTypes();
  Data::RestoreDefaults();
  engine::EngineOptions options;
  options.contentDir = RUNNER_CONTENT_DIR;
  options.memoryStore = true;
  options.seed = 3;
  engine::Engine engine(options);
  // The services must be there before the engine starts; the audio system used below is one of
  // them.
  engine::addStandardServices(engine);
  engine.start();
  engine.loadScene("Scene1");
  engine.frame(1.0 / 64);
  const auto& audio = *engine.service<engine::AudioSystem>();
  // The lists come from the scene's content and not from code, so a misspelt clip name there is
  // found here. Entries left empty are passed over.
  for (const auto* list : {&SoundPlayerControler::instance->EffectUrl, &SoundEnemyController::instance->EffectUrl,
                           &SoundGameController::instance->EffectUrl, &SoundObstructController::instance->EffectUrl,
                           &BackgoundSoundControler::instance->EffectUrl})
    for (size_t i = 0; i < list->size(); ++i)
      if (!(*list)[i].empty()) {
        EXPECT_NE(audio.findClip((*list)[i]), nullptr) << (*list)[i];
      }
  // The lengths equal those of the lists in SoundScene::build(), so the other sound tests work on
  // lists as long as the real ones. A clip added to the scene has to be added there too.
  EXPECT_EQ(SoundPlayerControler::instance->EffectUrl.size(), 6u);
  EXPECT_EQ(SoundEnemyController::instance->EffectUrl.size(), 5u);
  EXPECT_EQ(SoundGameController::instance->EffectUrl.size(), 6u);
  EXPECT_EQ(SoundObstructController::instance->EffectUrl.size(), 9u);
  EXPECT_EQ(BackgoundSoundControler::instance->EffectUrl.size(), 5u);

  BackgoundSoundControler& music = *BackgoundSoundControler::instance;
  EXPECT_TRUE(music.audioOther1->isPlaying());
  GameController::instance->StartGame();
  engine.frame(1.0 / 64);
  EXPECT_TRUE(music.audioMain->isPlaying());
  EXPECT_FALSE(music.audioOther1->isPlaying());
  EXPECT_TRUE(SoundEnemyController::instance->audio->isPlaying());
  // The same call pauses and resumes: the first one holds the music, the second lets it go on.
  GameController::instance->PauseGame();
  EXPECT_FALSE(music.audioMain->isPlaying());
  GameController::instance->PauseGame();
  EXPECT_TRUE(music.audioMain->isPlaying());
  // There is no TearDown() to reset the statics for the tests that follow.
  Data::RestoreDefaults();
}

}  // namespace
