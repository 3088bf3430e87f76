#include "game/audio/SoundGameController.h"

#include "engine/audio/audio_source.h"
#include "engine/core/random_source.h"
#include "game/audio/SoundClips.h"
#include "game/progress/Data.h"

namespace {

constexpr int kCoinVariants = 5;  // clips 0 to 4
constexpr size_t kItem = 5;
constexpr float kCoinVolume = 0.6f;
constexpr float kItemVolume = 1.0f;

}  // namespace

void SoundGameController::awake() { instance = this; }

void SoundGameController::start() { takeSources(); }

void SoundGameController::onDestroy() {
  if (instance == this) instance = nullptr;
}

void SoundGameController::takeSources() {
  if (sourcesTaken_) return;
  sourcesTaken_ = true;
  if (!audio) audio = SoundClips::sourceOf(object(), 0);
  if (!audioOther) audioOther = SoundClips::sourceOf(object(), 1);
}

bool SoundGameController::begin(bool isShow) {
  takeSources();
  SoundClips::stop(audio);
  return isShow && Data::_Sound && audio;
}

// The variant is drawn from the shared random source whether or not the
// sound is heard, so switching sounds off does not change the rest of a
// seeded run.
void SoundGameController::PlayCollectCoin(bool isShow) {
  const int variant = engine::Random::range(0, kCoinVariants);
  if (!begin(isShow)) return;
  SoundClips::oneShot(audio, EffectUrl, static_cast<size_t>(variant));
  audio->setVolume(kCoinVolume);
}

void SoundGameController::PlayCollectItem(bool isShow) {
  if (!begin(isShow)) return;
  SoundClips::oneShot(audio, EffectUrl, kItem);
  audio->setVolume(kItemVolume);
}

void SoundGameController::Pause(bool _isPause) {
  takeSources();
  SoundClips::pause(audio, _isPause);
  SoundClips::pause(audioOther, _isPause);
}
