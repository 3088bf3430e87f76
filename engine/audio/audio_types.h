#pragma once
// Registers the audio components under the names content and the console use:
//   AudioSource.clip (a clip name), loop, volume, pitch, playOnAwake, time,
//   isPlaying (read-only); operations play, stop, pause, unPause.
namespace engine {

class TypeRegistry;

// Safe to call more than once.
void registerAudioTypes(TypeRegistry& registry);

}  // namespace engine
