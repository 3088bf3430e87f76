#include "game/audio/MonkeySound.h"

#include "engine/animation/clip_player.h"
#include "game/audio/SoundObstructController.h"

namespace {

constexpr const char* kDownClip = "Down";
constexpr float kResetDelay = 0.5f;

}  // namespace

void MonkeySound::callOut() {
  if (_SoundObstruct) _SoundObstruct->PlaySnake(true);
  if (_Ani) _Ani->play(kDownClip);
}

// Scheduled again every frame the character is past: each call fires on its
// own, the last half a second after the character passed out of reach.
void MonkeySound::rearm() {
  ProximitySound::rearm();
  invoke("ResetAnim", kResetDelay, [this] { ResetAnim(); });
}

void MonkeySound::ResetAnim() {
  if (_Ani) _Ani->rewind(kDownClip);
}
