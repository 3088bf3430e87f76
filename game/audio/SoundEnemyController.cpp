/*
 * Plays the enemies' cues on one main source, with a second for the flapping under the pursuit.
 * Each play call goes through begin(), which cuts off the main source's current sound before
 * deciding whether a new one may start. A new cue therefore replaces the last.
 */
#include "game/audio/SoundEnemyController.h"

#include "engine/audio/audio_source.h"
#include "game/audio/SoundClips.h"
#include "game/progress/Data.h"

namespace {

// Places in EffectUrl; a list needs five entries to reach kStart.
enum Clip : size_t { kChase = 1, kFlapping = 2, kPursuit = 3, kStart = 4 };
constexpr float kPursuitFlappingVolume = 0.1f;

}  // namespace

void SoundEnemyController::awake() { instance = this; }

void SoundEnemyController::start() { takeSources(); }

void SoundEnemyController::onDestroy() {
  if (instance == this) instance = nullptr;
}

void SoundEnemyController::takeSources() {
  if (sourcesTaken_) return;
  sourcesTaken_ = true;
  if (!audio) audio = SoundClips::sourceOf(object(), 0);
  if (!audioOther) audioOther = SoundClips::sourceOf(object(), 1);
}

// Stopping with false reaches `audio` only: the flapping of a pursuit cue on
// the second source plays out.
bool SoundEnemyController::begin(bool isShow) {
  takeSources();
  SoundClips::stop(audio);
  return isShow && Data::_Sound && audio;
}

void SoundEnemyController::PlayEvict(bool isShow) {
  if (!begin(isShow)) return;
  // Looked up here because the source is to loop only when there is a clip to play.
  const std::string* clip = SoundClips::at(EffectUrl, kChase);
  if (!clip) return;
  audio->setClip(*clip);
  audio->setLoop(true);
  audio->play();
}

void SoundEnemyController::PlayFlapping(bool isShow) {
  if (begin(isShow)) SoundClips::oneShot(audio, EffectUrl, kFlapping);
}

void SoundEnemyController::PlayPersuit(bool isShow) {
  if (!begin(isShow)) return;
  // begin() stopped only the main source, so flapping left from an earlier pursuit is cut here.
  SoundClips::stop(audioOther);
  SoundClips::oneShot(audio, EffectUrl, kPursuit);
  SoundClips::oneShot(audioOther, EffectUrl, kFlapping);
  if (audioOther) audioOther->setVolume(kPursuitFlappingVolume);
}

void SoundEnemyController::PlayStart(bool isShow) {
  if (begin(isShow)) SoundClips::oneShot(audio, EffectUrl, kStart);
}

void SoundEnemyController::Stop() {
  takeSources();
  SoundClips::stop(audio);
}

void SoundEnemyController::Pause(bool _isShow) {
  takeSources();
  SoundClips::pause(audio, _isShow);
  // Unlike Stop(), a pause covers the second source too.
  SoundClips::pause(audioOther, _isShow);
}
