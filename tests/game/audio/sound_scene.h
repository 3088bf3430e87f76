/*
 * Gives the sound tests a running engine with one scene and, on request, the game's sound
 * controllers in it. SetUp() links the game's audio folder into a temporary content folder and
 * starts a seeded engine there; build() then adds the controllers with their clip names and
 * sources and runs a frame so that they start. Tests call the controllers through the stored
 * pointers and read the result with playing(), paused() and voiceCount(), which look at the audio
 * system's voices. The pointers are null before build() and dangle once TearDown() has reset the
 * engine.
 */
#pragma once
// The game's sound objects in a small scene, with the clips of the game's
// content (only its sounds, so an engine starts quickly), on the silent
// backend: what plays is read from the audio system's voices. Frames are
// 1/64 s so that game time adds up exactly.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/platform/engine.h"
#include "engine/platform/standard_services.h"
#include "game/GameTypes.h"
#include "game/audio/BackgoundSoundControler.h"
#include "game/audio/SoundControler.h"
#include "game/audio/SoundEnemyController.h"
#include "game/audio/SoundGameController.h"
#include "game/audio/SoundObstructController.h"
#include "game/audio/SoundPlayerControler.h"
#include "game/progress/Data.h"
#include "support/test_engine.h"

class SoundScene : public ::testing::Test {
protected:
  static constexpr double kDt = 1.0 / 64;

  void SetUp() override {
    registerGameTypes();
    // The settings are statics and outlive an engine, so they are reset on both sides of a test.
    Data::RestoreDefaults();
    // Process id and test name keep tests that run at the same time in different folders.
    dir_ = std::filesystem::temp_directory_path() / ("game-audio-" + std::to_string(::getpid()) + "-" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    // The name of a parameterised test contains a slash, which makes the path two levels deep;
    // create_directory() would fail on it.
    std::filesystem::create_directories(dir_);
    // A link, so no clip is copied. remove_all() deletes the link itself and does not follow it
    // into the real content.
    std::filesystem::create_directory_symlink(std::filesystem::path(RUNNER_CONTENT_DIR) / "audio", dir_ / "audio");
    engine_ = test_support::startTestEngine({.content = dir_, .seed = 7});
    scene_ = &engine_->newScene("Sound");
  }
  void TearDown() override {
    // The engine goes first, as it was started on the folder that is removed next.
    engine_.reset();
    std::filesystem::remove_all(dir_);
    Data::RestoreDefaults();
  }

  // The sound objects as the game scene has them, then one frame.
  void build() {
    background_ = withSources<BackgoundSoundControler>("BackgroundSound", 5);
    background_->EffectUrl = {"Birds", "Stream", "Music", "CaveAmbience", "SnowAmbience"};
    player_ = withSources<SoundPlayerControler>("SoundPlayer", 2);
    player_->EffectUrl = {"Run", "Hurt", "Fall", "Jump", "Duck", "Button"};
    enemy_ = withSources<SoundEnemyController>("SoundEnemy", 2);
    enemy_->EffectUrl = {"", "ChaseLoop", "Flapping", "Pursuit", "EnemyStart"};
    game_ = withSources<SoundGameController>("SoundGame", 2);
    game_->EffectUrl = {"Coin1", "Coin2", "Coin3", "Coin4", "Coin5", "Item"};
    obstruct_ = withSources<SoundObstructController>("SoundObstruct", 1);
    obstruct_->EffectUrl = {"PlantLoop", "TreeJump", "Stream", "EnemyJump", "Monkey",
                            "Animal",    "Snake",    "Crash",  "Attack"};
    master_ = scene_->createObject("SoundControler")->addComponent<SoundControler>();
    // The controllers start in this frame: after it the ambience plays, and a setting already in
    // the store has been read.
    frames(1);
  }

  template <class C>
  C* withSources(const std::string& name, int sources) {
    engine::SceneObject* o = scene_->createObject(name);
    C* c = o->addComponent<C>();
    // The sources sit on the controller's own object. With play on awake off, a voice exists only
    // when a controller has asked for it.
    for (int i = 0; i < sources; ++i) o->addComponent<engine::AudioSource>()->setPlayOnAwake(false);
    return c;
  }

  void frames(int n) { test_support::runFrames(*engine_, n, kDt); }

  const engine::AudioSystem& audio() const { return *engine_->service<engine::AudioSystem>(); }

  // The clips sounding on `source` (not paused), in the order they started.
  std::vector<std::string> playing(const engine::AudioSource* source) const {
    std::vector<std::string> out;
    for (const engine::AudioVoice& v : audio().voices())
      if (v.source == source && !v.paused) out.push_back(v.clip->name());
    return out;
  }
  // A paused voice stays in the system's list, so a source that is held shows up here and one that
  // was stopped does not.
  std::vector<std::string> paused(const engine::AudioSource* source) const {
    std::vector<std::string> out;
    for (const engine::AudioVoice& v : audio().voices())
      if (v.source == source && v.paused) out.push_back(v.clip->name());
    return out;
  }
  // Paused voices count too.
  size_t voiceCount() const { return audio().voices().size(); }

  std::filesystem::path dir_;
  std::unique_ptr<engine::Engine> engine_;
  engine::Scene* scene_ = nullptr;
  BackgoundSoundControler* background_ = nullptr;
  SoundPlayerControler* player_ = nullptr;
  SoundEnemyController* enemy_ = nullptr;
  SoundGameController* game_ = nullptr;
  SoundObstructController* obstruct_ = nullptr;
  SoundControler* master_ = nullptr;
};
