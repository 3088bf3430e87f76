// The effect controllers and the master: what each operation leaves playing
// on which source, read from the audio system's voices.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/random_source.h"
#include "sound_scene.h"

namespace {

using Strings = std::vector<std::string>;

// Each test starts with the sound objects built and one frame run, so the controllers and the
// master are there and the birds and the stream already sound. Counts of voices in these tests
// include those two.
class SoundControllers : public SoundScene {
protected:
  // The base has to run first, because build() creates its objects in the scene that
  // SoundScene::SetUp() opens.
  void SetUp() override {
    SoundScene::SetUp();
    build();
  }
};

// An effect operation, the source it guards and the clip it plays there.
struct EffectCase {
  // It also becomes the suffix of the generated test name, so it must be unique among the rows and
  // hold just letters, digits and underscores.
  const char* name;
  // Takes the base fixture, since SoundSwitchedOff is declared further down; the lambdas cast back
  // to it. The bool is passed on to the operation.
  std::function<void(SoundControllers&, bool)> play;
  // A function and not a pointer: the rows are made when the tests are registered, long before
  // SetUp() has created a source.
  std::function<engine::AudioSource*(SoundControllers&)> guard;
  const char* clip;
};

// The lambdas in the table are not members of the fixture and could not reach its protected
// fields, so these public accessors hand the controllers out.
class SoundSwitchedOff : public SoundControllers, public ::testing::WithParamInterface<EffectCase> {
public:
  SoundPlayerControler* player() const { return player_; }
  SoundEnemyController* enemy() const { return enemy_; }
  SoundGameController* game() const { return game_; }
  SoundObstructController* obstruct() const { return obstruct_; }
};

// Runs once for each row of the table below: the operation is called with sound on, then again
// with the switch off, and the voices are compared.
TEST_P(SoundSwitchedOff, OnlyStopsTheGuardSource) {
  const EffectCase& c = GetParam();
  c.play(*this, true);
  // The whole list is compared, so a second clip left on the same source fails here too.
  ASSERT_EQ(playing(c.guard(*this)), Strings{c.clip});
  // Counts the voices of every source. For PlayRun these are the birds, the stream and the run, 3
  // in all, and 2 must be left.
  const size_t before = voiceCount();
  // A static that outlives the test; RestoreDefaults() in TearDown() sets it back for the next
  // one.
  Data::_Sound = false;
  // The argument is still true, so it is the switch that turns the call into a stop.
  c.play(*this, true);
  EXPECT_TRUE(playing(c.guard(*this)).empty());
  EXPECT_EQ(voiceCount(), before - 1) << "nothing starts, only the guard source stops";
}

// A macro because op and source are member names, which a function could not take as plain
// arguments. The cast to SoundSwitchedOff holds because the sole test that calls these lambdas
// runs on that fixture.
#define EFFECT(name, who, op, source, clip)                                                       \
  EffectCase {                                                                                    \
    name, [](SoundControllers& t, bool on) { static_cast<SoundSwitchedOff&>(t).who()->op(on); },  \
        [](SoundControllers& t) { return static_cast<SoundSwitchedOff&>(t).who()->source; }, clip \
  }

// PlayHurt is the one row that guards audioOther. PlayCollectCoin and PlayPersuit do not fit a
// row: the coin has no fixed clip and the pursuit starts clips on two sources, so they have tests
// of their own.
INSTANTIATE_TEST_SUITE_P(EveryPlay, SoundSwitchedOff,
                         ::testing::Values(EFFECT("PlayRun", player, PlayRun, audio, "Run"),
                                           EFFECT("PlayHurt", player, PlayHurt, audioOther, "Hurt"),
                                           EFFECT("PlayFall", player, PlayFall, audio, "Fall"),
                                           EFFECT("PlayJump", player, PlayJump, audio, "Jump"),
                                           EFFECT("PlayDuck", player, PlayDuck, audio, "Duck"),
                                           EFFECT("playbutton", player, playbutton, audio, "Button"),
                                           EFFECT("PlayEvict", enemy, PlayEvict, audio, "ChaseLoop"),
                                           EFFECT("PlayFlapping", enemy, PlayFlapping, audio, "Flapping"),
                                           EFFECT("PlayStart", enemy, PlayStart, audio, "EnemyStart"),
                                           EFFECT("PlayCollectItem", game, PlayCollectItem, audio, "Item"),
                                           EFFECT("Play_CarlivorousPlant", obstruct, Play_CarlivorousPlant, audio,
                                                  "PlantLoop"),
                                           EFFECT("PlayTreeJump", obstruct, PlayTreeJump, audio, "TreeJump"),
                                           EFFECT("PlayTream", obstruct, PlayTream, audio, "Stream"),
                                           EFFECT("PlayEnemyJump", obstruct, PlayEnemyJump, audio, "EnemyJump"),
                                           EFFECT("PlayMonkey", obstruct, PlayMonkey, audio, "Monkey"),
                                           EFFECT("Playanimal", obstruct, Playanimal, audio, "Animal"),
                                           EFFECT("PlaySnake", obstruct, PlaySnake, audio, "Snake"),
                                           EFFECT("EnemyCrash", obstruct, EnemyCrash, audio, "Crash"),
                                           EFFECT("PlayerAttack", obstruct, PlayerAttack, audio, "Attack")),
                         [](const auto& info) { return std::string(info.param.name); });

#undef EFFECT

// CheckPlayTream() reads false as soon as the source has been stopped, with no frame in between.
TEST_F(SoundControllers, CallingWithFalseStopsTheSoundAndStartsNothing) {
  obstruct_->PlayTream(true);
  obstruct_->PlayTream(false);
  EXPECT_TRUE(playing(obstruct_->audio).empty());
  EXPECT_FALSE(obstruct_->CheckPlayTream());
}

// The monkey, the snake and the attack set no volume: after the stream they
// keep its 0.5; the others set 1.
TEST_F(SoundControllers, SoundsThatSetNoVolumeKeepTheStreams) {
  SoundObstructController& o = *obstruct_;
  struct Case {
    const char* clip;
    std::function<void()> play;
    float volume;
  };
  // The cases share one source and run in this order, each cutting the clip before it.
  for (const Case& c :
       {Case{"Monkey", [&] { o.PlayMonkey(true); }, 0.5f}, Case{"Snake", [&] { o.PlaySnake(true); }, 0.5f},
        Case{"Attack", [&] { o.PlayerAttack(true); }, 0.5f}, Case{"Animal", [&] { o.Playanimal(true); }, 1.0f}}) {
    // Started anew in each round, so that every case meets the stream's volume and loop and not
    // what the case before it left.
    obstruct_->PlayTream(true);
    ASSERT_FLOAT_EQ(obstruct_->audio->volume(), 0.5f);
    c.play();
    EXPECT_EQ(playing(obstruct_->audio), Strings{c.clip});
    EXPECT_FLOAT_EQ(obstruct_->audio->volume(), c.volume) << c.clip;
    // The loop flag is cleared even by the sounds that leave the volume alone; otherwise a single
    // monkey call would repeat without end.
    EXPECT_FALSE(obstruct_->audio->loop()) << c.clip << " after the stream's loop";
  }
}

TEST_F(SoundControllers, TheStreamStartsOnlyWhileTheTrackSourceIsFree) {
  // CheckPlayTream() answers whether the source is busy, whatever the clip: here it is true
  // although the animal plays and not the stream.
  obstruct_->Playanimal(true);
  EXPECT_TRUE(obstruct_->CheckPlayTream());
  // 96 frames of 1/64 s are 1.5 s of game time.
  frames(96);  // the call is over within a second and a half
  EXPECT_FALSE(obstruct_->CheckPlayTream());
}

// The pursuit uses both enemy sources, but the call with false stops just the first one, so a
// caller who wants silence has to stop the flapping separately.
TEST_F(SoundControllers, PursuitWithFalseLeavesTheFlappingPlaying) {
  enemy_->PlayPersuit(true);
  EXPECT_EQ(playing(enemy_->audio), Strings{"Pursuit"});
  EXPECT_EQ(playing(enemy_->audioOther), Strings{"Flapping"});
  EXPECT_FLOAT_EQ(enemy_->audioOther->volume(), 0.1f);
  enemy_->PlayPersuit(false);
  EXPECT_TRUE(playing(enemy_->audio).empty());
  EXPECT_EQ(playing(enemy_->audioOther), Strings{"Flapping"});
}

TEST_F(SoundControllers, HurtDoesNotCutAJumpOrADuck) {
  SoundPlayerControler& p = *player_;
  using Play = std::function<void()>;
  // No frame runs between the two rounds, so the first Hurt still sounds when the second is asked
  // for. The list with a single entry shows that it is replaced and not doubled.
  for (const Play& play : {Play([&] { p.PlayJump(true); }), Play([&] { p.PlayDuck(true); })}) {
    play();
    const Strings shortSound = playing(player_->audio);
    player_->PlayHurt(true);
    EXPECT_EQ(playing(player_->audio), shortSound);
    EXPECT_EQ(playing(player_->audioOther), Strings{"Hurt"});
  }
}

// Started held at pitch 0 (not heard); the next short sound on the source
// ends it and brings the pitch back.
TEST_F(SoundControllers, TheRunLoopIsHeldSilentUntilTheNextShortSound) {
  player_->PlayRun(true);
  // A loop held at pitch 0 is still a voice that is not paused, so playing() lists it; that it is
  // silent has to be read from the mix level below.
  EXPECT_EQ(playing(player_->audio), Strings{"Run"});
  EXPECT_TRUE(player_->audio->loop());
  EXPECT_FLOAT_EQ(player_->audio->volume(), 0.1f);
  EXPECT_FLOAT_EQ(player_->audio->pitch(), 0.0f);
  EXPECT_FLOAT_EQ(audio().mixLevel(), 0.4f) << "only the birds and the stream are heard";
  player_->PlayJump(true);
  EXPECT_EQ(playing(player_->audio), Strings{"Jump"});
  EXPECT_FLOAT_EQ(player_->audio->pitch(), 1.0f);
  EXPECT_FLOAT_EQ(player_->audio->volume(), 1.0f);
}

// Coins and items share the source, so the later pickup takes it over, and with its own volume.
TEST_F(SoundControllers, ACoinRightAfterAnItemCutsTheItem) {
  game_->PlayCollectItem(true);
  game_->PlayCollectCoin(true);
  const Strings coin = playing(game_->audio);
  // An assertion that ends the test, since the next check reads coin[0].
  ASSERT_EQ(coin.size(), 1u);
  EXPECT_EQ(coin[0].substr(0, 4), "Coin");
  EXPECT_FLOAT_EQ(game_->audio->volume(), 0.6f);
}

TEST_F(SoundControllers, CoinsDrawEveryVariantAndTheSameRandomsWithSoundOff) {
  std::vector<std::string> heard;
  // The engine is seeded with 7, so the same 60 draws come each time and the test cannot fail by
  // chance.
  for (int i = 0; i < 60; ++i) {
    game_->PlayCollectCoin(true);
    // at(0) throws when nothing plays, which fails the test instead of reading past an empty list.
    heard.push_back(playing(game_->audio).at(0));
  }
  std::sort(heard.begin(), heard.end());
  // unique() drops equal neighbours and no others, hence the sort before it.
  heard.erase(std::unique(heard.begin(), heard.end()), heard.end());
  EXPECT_EQ(heard, (Strings{"Coin1", "Coin2", "Coin3", "Coin4", "Coin5"}));

  // A seeded run stays the same run whatever the sound switch says.
  auto nextAfterCoin = [&](bool sound) {
    // From the same seed the number after the coin is equal in both calls only if the coin draws
    // as many randoms with sound off as with it on. Returning early before the draw would shift
    // every later random of the run.
    engine::Random::current().fixSeed(11);
    Data::_Sound = sound;
    game_->PlayCollectCoin(true);
    // The range is this wide so that two different positions in the sequence hardly ever give the
    // same number.
    return engine::Random::range(0, 1 << 30);
  };
  EXPECT_EQ(nextAfterCoin(true), nextAfterCoin(false));
}

TEST_F(SoundControllers, MasterSequenceOfARun) {
  EXPECT_TRUE(engine_->log().contains("sound"));
  // No call has been made yet: the opening ambience starts by itself in the frame that build()
  // runs.
  EXPECT_EQ(playing(background_->audioOther1), Strings{"Birds"});
  EXPECT_EQ(playing(background_->audioOther2), Strings{"Stream"});

  master_->StartGame();
  EXPECT_TRUE(playing(background_->audioOther1).empty());
  EXPECT_TRUE(playing(background_->audioOther2).empty());
  EXPECT_EQ(playing(enemy_->audio), Strings{"Pursuit"});
  EXPECT_EQ(playing(background_->audioMain), Strings{"Music"});
  EXPECT_FLOAT_EQ(background_->audioMain->volume(), 0.6f);

  // Gives the sources something to lose, so the checks after OverGame() tell a stopped sound from
  // one that never began.
  player_->PlayRun(true);
  player_->PlayHurt(true);
  obstruct_->PlayTream(true);
  game_->PlayCollectItem(true);
  master_->OverGame();
  EXPECT_TRUE(playing(player_->audio).empty());
  EXPECT_EQ(playing(player_->audioOther), Strings{"Hurt"}) << "the master stops the player's first source only";
  EXPECT_TRUE(playing(background_->audioMain).empty());
  EXPECT_TRUE(playing(enemy_->audio).empty());
  EXPECT_TRUE(playing(obstruct_->audio).empty());
  EXPECT_EQ(playing(game_->audio), Strings{"Item"}) << "pickup sounds are not the master's";

  // Continuing after a death needs no new StartGame(): the music comes back from here.
  master_->SaveMe();
  EXPECT_EQ(playing(background_->audioMain), Strings{"Music"});
}

TEST_F(SoundControllers, PauseHoldsEverythingButThePickups) {
  master_->StartGame();
  player_->PlayJump(true);
  player_->PlayHurt(true);
  obstruct_->PlayTream(true);
  game_->PlayCollectItem(true);
  // Six sources, each with a sound of its own by now: the jump, the hurt, the music, the pursuit,
  // the flapping that came with it, and the stream.
  const std::vector<engine::AudioSource*> held = {player_->audio, player_->audioOther, background_->audioMain,
                                                  enemy_->audio,  enemy_->audioOther,  obstruct_->audio};
  master_->Pause(true);
  for (engine::AudioSource* s : held) {
    EXPECT_TRUE(playing(s).empty()) << s->object().name();
    // Needed beside the check above, which a source that was stopped, or never started, would pass
    // as well.
    EXPECT_FALSE(paused(s).empty()) << s->object().name();
  }
  EXPECT_EQ(playing(game_->audio), Strings{"Item"});
  master_->Pause(false);
  for (engine::AudioSource* s : held) EXPECT_TRUE(paused(s).empty()) << s->object().name();
  // An empty paused() list would also result from voices that were dropped; the music shows that
  // they play on.
  EXPECT_EQ(playing(background_->audioMain), Strings{"Music"});
}

}  // namespace
