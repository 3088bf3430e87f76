/*
 * Describes AudioSource to a type registry as named properties and operations. Property reads and
 * writes go through the source's own getters and setters, so a value set by name takes the same
 * path as one set in code. A registry that already holds the fields is left as it is.
 */
#include "engine/audio/audio_types.h"

#include "engine/audio/audio_source.h"
#include "engine/core/type_builder.h"

namespace engine {

// A type that is known but has no fields yet does not count as registered, and goes on to be
// filled in.
void registerAudioTypes(TypeRegistry& registry) {
  // Registering again would list every field twice.
  if (const TypeInfo* known = registry.find(typeid(AudioSource)); known && !known->fields.empty()) return;
  // The clip travels as its name, not as a pointer; isPlaying is read-only because it is given no
  // setter.
  registry.add<AudioSource>("AudioSource")
      .property(
          "clip", [](AudioSource& s) { return s.clipName(); },
          [](AudioSource& s, const std::string& name) { s.setClip(name); })
      .property(
          "loop", [](AudioSource& s) { return s.loop(); }, [](AudioSource& s, bool v) { s.setLoop(v); })
      .property(
          "volume", [](AudioSource& s) { return s.volume(); }, [](AudioSource& s, float v) { s.setVolume(v); })
      .property(
          "pitch", [](AudioSource& s) { return s.pitch(); }, [](AudioSource& s, float v) { s.setPitch(v); })
      .property(
          "playOnAwake", [](AudioSource& s) { return s.playOnAwake(); },
          [](AudioSource& s, bool v) { s.setPlayOnAwake(v); })
      .property(
          "time", [](AudioSource& s) { return s.time(); }, [](AudioSource& s, float v) { s.setTime(v); })
      .property("isPlaying", [](AudioSource& s) { return s.isPlaying(); })
      .method("play", &AudioSource::play)
      .method("stop", &AudioSource::stop)
      .method("pause", &AudioSource::pause)
      .method("unPause", &AudioSource::unPause);
}

}  // namespace engine
