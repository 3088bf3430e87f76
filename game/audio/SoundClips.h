#pragma once
// What every sound controller does with its list of clips: clips are named by
// their place in the list, and a place the scene left empty plays nothing
// (a shorter list in a scene must not bring the game down).
#include <cstddef>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"

namespace SoundClips {

inline const std::string* at(const std::vector<std::string>& clips, size_t index) {
  return index < clips.size() && !clips[index].empty() ? &clips[index] : nullptr;
}

inline void stop(engine::AudioSource* source) {
  if (source) source->stop();
}

// Replaces the source's clip and starts it from its beginning.
inline void play(engine::AudioSource* source, const std::vector<std::string>& clips, size_t index) {
  const std::string* name = at(clips, index);
  if (!source || !name) return;
  source->setClip(*name);
  source->play();
}

// Plays the clip once over whatever the source is doing.
inline void oneShot(engine::AudioSource* source, const std::vector<std::string>& clips, size_t index) {
  const std::string* name = at(clips, index);
  if (source && name) source->playOneShot(*name);
}

inline void pause(engine::AudioSource* source, bool paused) {
  if (!source) return;
  if (paused) source->pause();
  else source->unPause();
}

// The audio source at `index` among those on the component's own object.
inline engine::AudioSource* sourceOf(const engine::SceneObject& object, size_t index) {
  const std::vector<engine::AudioSource*> sources = object.getComponents<engine::AudioSource>();
  return index < sources.size() ? sources[index] : nullptr;
}

}  // namespace SoundClips
