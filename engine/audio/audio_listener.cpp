/*
 * Looks up the current audio system on each call instead of keeping a pointer, so a setting lands
 * on the newest system alive and is stored there.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_system.h"

namespace engine {

float AudioListener::volume() {
  const AudioSystem* s = AudioSystem::current();
  return s ? s->listenerVolume() : 1.0f;
}

void AudioListener::setVolume(float volume) {
  if (AudioSystem* s = AudioSystem::current()) s->setListenerVolume(volume);
}

bool AudioListener::pause() {
  const AudioSystem* s = AudioSystem::current();
  return s && s->listenerPaused();
}

void AudioListener::setPause(bool paused) {
  if (AudioSystem* s = AudioSystem::current()) s->setListenerPaused(paused);
}

}  // namespace engine
