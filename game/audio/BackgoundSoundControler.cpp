/*
 * Plays looping clips on five audio sources, one per layer, so that starting or stopping one
 * leaves the others running. A play call first makes sure the sources are found, then asks begin()
 * whether to go on, and only then sets loop and volume and starts the clip. The cave and snow
 * layers also touch the background's source, whose volume they raise. Stop() and Pause() act on
 * all five.
 */
#include "game/audio/BackgoundSoundControler.h"

#include <initializer_list>
#include <iterator>

#include "engine/audio/audio_source.h"
#include "engine/core/random_source.h"
#include "game/audio/SoundClips.h"
#include "game/progress/Data.h"

namespace {

// These are places in EffectUrl, not source numbers: the cave is clip 3 on audioOther3, but the
// background is clip 2 on audioMain.
enum Clip : size_t { kBirds = 0, kStream = 1, kBackground = 2, kCave = 3, kSnow = 4 };
constexpr float kAmbienceVolume = 0.2f;
constexpr float kBackgroundVolume = 0.6f;
// Cave and snow raise the background's own source; only the background's
// start lowers it again.
constexpr float kUnderLayerVolume = 0.7f;
constexpr int kRepeatFirst = 20;
constexpr int kRepeatPastLast = 100;  // up to 99 s

}  // namespace

void BackgoundSoundControler::awake() { instance = this; }

void BackgoundSoundControler::start() { takeSources(); }

// An instance that woke later has replaced the pointer and must keep it.
void BackgoundSoundControler::onDestroy() {
  if (instance == this) instance = nullptr;
}

// Called by every public play, stop and pause method as well as start(), since another component's
// start() may ask for a sound first. The flag is set before the search, so sources are looked for
// once only.
void BackgoundSoundControler::takeSources() {
  if (sourcesTaken_) return;
  sourcesTaken_ = true;
  engine::AudioSource** slots[] = {&audioMain, &audioOther1, &audioOther2, &audioOther3, &audioOther4};
  // A slot takes the source at its own position even when earlier slots were set by hand: an unset
  // audioOther3 gets the object's source 3.
  for (size_t i = 0; i < std::size(slots); ++i)
    if (!*slots[i]) *slots[i] = SoundClips::sourceOf(object(), i);
}

// A true result also means the source is not null, so callers use it unchecked. In that case it
// has not been stopped here.
bool BackgoundSoundControler::begin(engine::AudioSource* source, bool isShow) {
  if (isShow && Data::_Music) return source != nullptr;
  SoundClips::stop(source);
  return false;
}

void BackgoundSoundControler::PlayBird(bool isShow) {
  takeSources();
  if (!begin(audioOther1, isShow)) return;
  audioOther1->setLoop(true);
  audioOther1->setVolume(kAmbienceVolume);
  SoundClips::play(audioOther1, EffectUrl, kBirds);
}

void BackgoundSoundControler::PlayStream(bool isShow) {
  takeSources();
  if (!begin(audioOther2, isShow)) return;
  audioOther2->setVolume(kAmbienceVolume);
  audioOther2->setLoop(true);
  SoundClips::play(audioOther2, EffectUrl, kStream);
}

// Stops first: a second start plays the loop from its beginning.
void BackgoundSoundControler::PlayBackground(bool isShow) {
  takeSources();
  if (!begin(audioMain, isShow)) return;
  audioMain->stop();
  audioMain->setLoop(true);
  audioMain->setVolume(kBackgroundVolume);
  SoundClips::play(audioMain, EffectUrl, kBackground);
}

void BackgoundSoundControler::playLayer(engine::AudioSource* layer, bool isShow, size_t clip) {
  // begin() vouches for the layer only, so audioMain needs its own check below.
  if (!begin(layer, isShow)) return;
  layer->setLoop(true);
  if (audioMain) audioMain->setVolume(kUnderLayerVolume);
  SoundClips::play(layer, EffectUrl, clip);
}

void BackgoundSoundControler::PlayCaveSound(bool IsShow) {
  takeSources();
  playLayer(audioOther3, IsShow, kCave);
}

void BackgoundSoundControler::PlaySnowSound(bool IsShow) {
  takeSources();
  playLayer(audioOther4, IsShow, kSnow);
}

void BackgoundSoundControler::StopBackgroundMain() {
  takeSources();
  SoundClips::stop(audioMain);
}

void BackgoundSoundControler::StopBackgroundOther1() {
  takeSources();
  SoundClips::stop(audioOther1);
}

void BackgoundSoundControler::StopBackgroundOther2() {
  takeSources();
  SoundClips::stop(audioOther2);
}

void BackgoundSoundControler::StopBackgroundOther3() {
  takeSources();
  SoundClips::stop(audioOther3);
}

void BackgoundSoundControler::StopBackgroundOther4() {
  takeSources();
  SoundClips::stop(audioOther4);
}

void BackgoundSoundControler::Stop() {
  takeSources();
  // A wait still running would start the background again after the stop.
  stopRoutine("waitRepeat");
  for (engine::AudioSource* s : {audioMain, audioOther1, audioOther2, audioOther3, audioOther4}) SoundClips::stop(s);
}

void BackgoundSoundControler::Pause(bool _isPause) {
  takeSources();
  for (engine::AudioSource* s : {audioMain, audioOther1, audioOther2, audioOther3, audioOther4})
    SoundClips::pause(s, _isPause);
}

engine::Routine BackgoundSoundControler::waitRepeat() {
  co_await engine::WaitSeconds{static_cast<double>(engine::Random::range(kRepeatFirst, kRepeatPastLast))};
  PlayBackground(true);
}
