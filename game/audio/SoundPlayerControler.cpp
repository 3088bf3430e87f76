#include "game/audio/SoundPlayerControler.h"

#include "engine/audio/audio_source.h"
#include "game/audio/SoundClips.h"
#include "game/progress/Data.h"

namespace {

enum Clip : size_t { kRun = 0, kHurt = 1, kFall = 2, kJump = 3, kDuck = 4, kButton = 5 };
constexpr float kRunVolume = 0.1f;

}  // namespace

void SoundPlayerControler::awake() { instance = this; }

void SoundPlayerControler::start() { takeSources(); }

void SoundPlayerControler::onDestroy() {
  if (instance == this) instance = nullptr;
}

// Taken at the first use if that comes before the start (another
// controller's start may play through this one).
void SoundPlayerControler::takeSources() {
  if (sourcesTaken_) return;
  sourcesTaken_ = true;
  if (!audio) audio = SoundClips::sourceOf(object(), 0);
  if (!audioOther) audioOther = SoundClips::sourceOf(object(), 1);
}

bool SoundPlayerControler::begin(engine::AudioSource* guard, bool isShow) {
  SoundClips::stop(guard);
  return isShow && Data::_Sound && guard;
}

// The run loop starts held at pitch 0, so it is not heard. It restarts at
// every landing and every turn, a jump or a duck ends it and nothing starts
// it again after a duck: heard, the footsteps would drop out after every duck
// until the next jump. The next short sound on the source sets the pitch
// back to 1.
void SoundPlayerControler::PlayRun(bool isShow) {
  takeSources();
  if (!begin(audio, isShow)) return;
  audio->setLoop(true);
  SoundClips::play(audio, EffectUrl, kRun);
  audio->setVolume(kRunVolume);
  audio->setPitch(0.0f);
}

void SoundPlayerControler::PlayHurt(bool isShow) {
  takeSources();
  if (!begin(audioOther, isShow)) return;
  audioOther->setLoop(false);
  SoundClips::oneShot(audioOther, EffectUrl, kHurt);
}

void SoundPlayerControler::playShort(bool isShow, size_t clip) {
  takeSources();
  if (!begin(audio, isShow)) return;
  SoundClips::oneShot(audio, EffectUrl, clip);
  audio->setVolume(1.0f);
  audio->setPitch(1.0f);
}

void SoundPlayerControler::PlayFall(bool isShow) { playShort(isShow, kFall); }

void SoundPlayerControler::PlayJump(bool isShow) { playShort(isShow, kJump); }

void SoundPlayerControler::PlayDuck(bool isShow) { playShort(isShow, kDuck); }

void SoundPlayerControler::playbutton(bool isShow) { playShort(isShow, kButton); }

void SoundPlayerControler::StopSound() {
  takeSources();
  SoundClips::stop(audio);
}

void SoundPlayerControler::Pause(bool _isPause) {
  takeSources();
  SoundClips::pause(audio, _isPause);
  SoundClips::pause(audioOther, _isPause);
}
