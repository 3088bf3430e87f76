/*
 * Both toggles flip the flag in Data first, because the apply step and the labels read it from
 * there instead of taking an argument. The apply steps reach the sound controllers through their
 * static instances and pass over those that are null. Switching music on has to restart something,
 * whereas switching effects on starts nothing.
 */
#include "game/audio/SoundSwitches.h"

#include <initializer_list>

#include "engine/audio/audio_source.h"
#include "engine/ui/label.h"
#include "game/audio/BackgoundSoundControler.h"
#include "game/audio/SoundEnemyController.h"
#include "game/audio/SoundGameController.h"
#include "game/audio/SoundObstructController.h"
#include "game/audio/SoundPlayerControler.h"
#include "game/core/GameController.h"
#include "game/progress/Data.h"

namespace {

void stopAll(std::initializer_list<engine::AudioSource*> sources) {
  // Null entries are skipped, since a controller may not have taken its sources yet.
  for (engine::AudioSource* s : sources)
    if (s) s->stop();
}

}  // namespace

void SoundSwitches::awake() { instance = this; }

void SoundSwitches::onEnable() { ShowSwitches(); }

void SoundSwitches::onDestroy() {
  if (instance == this) instance = nullptr;
}

void SoundSwitches::ToggleMusic() {
  Data::_Music = !Data::_Music;
  Data::SaveSetting();
  applyMusic();
  ShowSwitches();
}

void SoundSwitches::ToggleSound() {
  Data::_Sound = !Data::_Sound;
  Data::SaveSetting();
  applySound();
  ShowSwitches();
}

void SoundSwitches::ShowSwitches() {
  if (_lbMusic) _lbMusic->text = Data::_Music ? "MUSIC ON" : "MUSIC OFF";
  if (_lbSound) _lbSound->text = Data::_Sound ? "SOUND ON" : "SOUND OFF";
}

// Music back on plays what would be playing now: the background loop in a
// run, the birds and the stream between runs, as when the game opened.
void SoundSwitches::applyMusic() {
  BackgoundSoundControler* music = BackgoundSoundControler::instance;
  if (!music) return;
  if (!Data::_Music) {
    music->Stop();
    return;
  }
  const GameController* game = GameController::instance;
  if (game && game->_GameState._GameActive) {
    music->PlayBackground(true);
    // Starting the loop comes first and the pause is put on it afterwards, so music switched on
    // during a paused run waits for the run to resume.
    if (game->_GameState._GamePause) music->Pause(true);
    return;
  }
  // Reached between runs, and also when there is no GameController at all.
  music->PlayBird(true);
  music->PlayStream(true);
}

// Effects are short: switched back on, the next one is heard.
void SoundSwitches::applySound() {
  if (Data::_Sound) return;
  if (auto* p = SoundPlayerControler::instance) stopAll({p->audio, p->audioOther});
  if (auto* e = SoundEnemyController::instance) stopAll({e->audio, e->audioOther});
  if (auto* g = SoundGameController::instance) stopAll({g->audio, g->audioOther});
  if (auto* o = SoundObstructController::instance) stopAll({o->audio});
}
