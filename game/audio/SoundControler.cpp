/*
 * Turns each moment of a run into calls on the four sound controllers, whose pointers are cached
 * in start(). A controller the scene lacks is skipped, so the others still play.
 */
#include "game/audio/SoundControler.h"

#include "engine/core/debug.h"
#include "game/audio/BackgoundSoundControler.h"
#include "game/audio/SoundEnemyController.h"
#include "game/audio/SoundObstructController.h"
#include "game/audio/SoundPlayerControler.h"
#include "game/progress/Data.h"

void SoundControler::awake() {
  instance = this;
  Data::LoadSetting();
}

void SoundControler::start() {
  // The controllers set their instances in their own awake(), so these are read in start() and not
  // earlier.
  _SoundPlayer = SoundPlayerControler::instance;
  _SoundBackground = BackgoundSoundControler::instance;
  _SoundEnemy = SoundEnemyController::instance;
  _SoundObstruct = SoundObstructController::instance;
  OpenGame();
}

void SoundControler::onDestroy() {
  if (instance == this) instance = nullptr;
}

void SoundControler::OpenGame() {
  engine::Debug::log("sound");
  if (!_SoundBackground) return;
  _SoundBackground->PlayBird(true);
  _SoundBackground->PlayStream(true);
}

void SoundControler::StartGame() {
  if (_SoundBackground) {
    // Only the birds and the stream, which OpenGame() started, give way to the run's music.
    _SoundBackground->StopBackgroundOther1();
    _SoundBackground->StopBackgroundOther2();
  }
  if (_SoundEnemy) _SoundEnemy->PlayPersuit(true);
  if (_SoundBackground) _SoundBackground->PlayBackground(true);
}

void SoundControler::OverGame() {
  if (_SoundPlayer) _SoundPlayer->StopSound();
  // This also cancels a pending restart of the background, which would otherwise break into the
  // silence.
  if (_SoundBackground) _SoundBackground->Stop();
  if (_SoundEnemy) _SoundEnemy->Stop();
  if (_SoundObstruct) _SoundObstruct->Stop();
}

void SoundControler::Pause(bool _isShow) {
  if (_SoundPlayer) _SoundPlayer->Pause(_isShow);
  if (_SoundBackground) _SoundBackground->Pause(_isShow);
  if (_SoundEnemy) _SoundEnemy->Pause(_isShow);
  if (_SoundObstruct) _SoundObstruct->Pause(_isShow);
}

void SoundControler::SaveMe() {
  // OverGame() stopped the background, so a revived run starts it again from its beginning.
  if (_SoundBackground) _SoundBackground->PlayBackground(true);
}
