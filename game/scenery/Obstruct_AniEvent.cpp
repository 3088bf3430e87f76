/*
 * Runs an endless routine from start that plays the snap at about 1.1, 3.1, 5.1 seconds and so on.
 */
#include "game/scenery/Obstruct_AniEvent.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "game/progress/Data.h"

namespace {

constexpr float kFirstSnap = 1.1f;
constexpr float kSnapEvery = 2.0f;

// The nearest source wins, beginning with the object itself; null when no ancestor has one.
engine::AudioSource* sourceUp(engine::SceneObject* o) {
  for (; o; o = o->parent())
    if (auto* s = o->getComponent<engine::AudioSource>()) return s;
  return nullptr;
}

}  // namespace

void Obstruct_AniEvent::start() {
  if (!audio) audio = sourceUp(&object());
  startRoutine("snapping", snapping());
}

engine::Routine Obstruct_AniEvent::snapping() {
  co_await engine::WaitSeconds{kFirstSnap};
  CallSoundCarlivorousPlant(true);
  for (;;) {
    co_await engine::WaitSeconds{kSnapEvery};
    CallSoundCarlivorousPlant(true);
  }
}

void Obstruct_AniEvent::CallSoundCarlivorousPlant(bool isShow) {
  if (!audio) return;
  // The setting is read at each snap, so switching sound off takes effect here at the next one.
  if (!isShow || !Data::_Sound) {
    audio->stop();
    return;
  }
  audio->play();
  audio->setVolume(1.0f);
}
