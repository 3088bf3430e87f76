/*
 * Maps each play call to a clip index, a loop flag and sometimes a volume, and hands them to
 * playOn, which does the work on one source. playOn silences that source first, then either
 * returns or starts the new clip. The queries, Stop and Pause act on the same source, so they
 * concern whichever clip was started last.
 */
#include "game/audio/SoundObstructController.h"

#include "engine/audio/audio_source.h"
#include "game/audio/SoundClips.h"
#include "game/progress/Data.h"

namespace {

// The values index EffectUrl, so they must keep the order of that list.
enum Clip : size_t {
  kPlant = 0,
  kTreeJump = 1,
  kStream = 2,
  kEnemyJump = 3,
  kMonkey = 4,
  kAnimal = 5,
  kSnake = 6,
  kCrash = 7,
  kAttack = 8,
};
constexpr float kStreamVolume = 0.5f;

}  // namespace

void SoundObstructController::awake() { instance = this; }

void SoundObstructController::start() { takeSources(); }

void SoundObstructController::onDestroy() {
  if (instance == this) instance = nullptr;
}

// Keeps a source that is already set, and looks again on later calls while none is found.
void SoundObstructController::takeSources() {
  if (!audio) audio = SoundClips::sourceOf(object(), 0);
}

void SoundObstructController::playOn(bool isShow, size_t clip, bool loop, std::optional<float> volume) {
  takeSources();
  // Stopping comes before the test, so a call with false silences the source even when a different
  // clip is on it.
  SoundClips::stop(audio);
  if (!isShow || !Data::_Sound || !audio) return;
  audio->setLoop(loop);
  SoundClips::play(audio, EffectUrl, clip);
  if (volume) audio->setVolume(*volume);
}

void SoundObstructController::Play_CarlivorousPlant(bool isShow) { playOn(isShow, kPlant, true, 1.0f); }

void SoundObstructController::PlayTreeJump(bool isShow) { playOn(isShow, kTreeJump, false, 1.0f); }

void SoundObstructController::PlayTream(bool isShow) { playOn(isShow, kStream, true, kStreamVolume); }

void SoundObstructController::PlayEnemyJump(bool isShow) { playOn(isShow, kEnemyJump, false, 1.0f); }

void SoundObstructController::PlayMonkey(bool isShow) { playOn(isShow, kMonkey, false, std::nullopt); }

void SoundObstructController::Playanimal(bool isShow) { playOn(isShow, kAnimal, false, 1.0f); }

void SoundObstructController::PlaySnake(bool isShow) { playOn(isShow, kSnake, false, std::nullopt); }

void SoundObstructController::EnemyCrash(bool isShow) { playOn(isShow, kCrash, false, 1.0f); }

void SoundObstructController::PlayerAttack(bool isShow) { playOn(isShow, kAttack, false, std::nullopt); }

bool SoundObstructController::CheckPlayTreeJump() {
  takeSources();
  return audio && audio->isPlaying();
}

bool SoundObstructController::CheckPlayTream() { return CheckPlayTreeJump(); }

void SoundObstructController::Stop() {
  takeSources();
  SoundClips::stop(audio);
}

void SoundObstructController::Pause(bool _isShow) {
  takeSources();
  SoundClips::pause(audio, _isShow);
}
