#pragma once
// A component that plays clips: its own clip (play, pause, stop, loop) and
// one-shots on top of it. Settings take effect at once, on what is playing
// too: a pitch change rescales the rest of a sound, a volume change is heard
// on the next mix.
//
// isPlaying is true from play() for exactly the clip's length divided by the
// pitch (looping: until stopped), and while any one-shot of the source is
// still sounding; it is false while the source is paused. Disabling the
// component or its object stops it; enabling it plays the clip when
// playOnAwake is set.
#include <string>
#include <string_view>

#include "engine/core/component.h"

namespace engine {

class AudioClip;
class AudioSystem;

class AudioSource : public Component {
public:
  AudioSource() = default;
  ~AudioSource() override;

  // The clip by name, found in the audio system's clips when it is needed
  // (content names clips before they are made). Setting a clip stops the
  // source's own sound; its one-shots play on.
  const std::string& clipName() const { return clipName_; }
  void setClip(std::string_view name);
  // A clip made in code; it must outlive the source's use of it.
  void setClip(const AudioClip* clip);
  // Null when no clip is set or no clip has that name.
  const AudioClip* clip() const;

  bool loop() const { return loop_; }
  void setLoop(bool on);
  float volume() const { return volume_; }
  void setVolume(float volume);  // 0 to 1
  float pitch() const { return pitch_; }
  void setPitch(float pitch);  // 0 to 3; 0 holds the sound silent where it is
  bool playOnAwake() const { return playOnAwake_; }
  void setPlayOnAwake(bool on) { playOnAwake_ = on; }

  // Plays the clip from its start (again, if it was playing).
  void play();
  // Plays `clip` once over whatever the source is doing, at the source's
  // volume times `volumeScale`; it ends on its own.
  void playOneShot(const AudioClip* clip, float volumeScale = 1);
  void playOneShot(std::string_view clipName, float volumeScale = 1);
  // Holds the source's sounds where they are; unPause goes on from there.
  void pause();
  void unPause();
  // Ends the clip and every one-shot of the source.
  void stop();
  bool isPlaying() const;
  // Seconds into the clip (0 when it is not playing); setting it seeks.
  float time() const;
  void setTime(float seconds);

  void onEnable() override;
  void onDisable() override;

private:
  friend class AudioSystem;

  AudioSystem* system() const;
  const AudioClip* resolve(std::string_view name) const;

  std::string clipName_;
  const AudioClip* clip_ = nullptr;  // set in code only; names are looked up
  bool loop_ = false;
  float volume_ = 1;
  float pitch_ = 1;
  bool playOnAwake_ = true;
  // The system this source's voices live in; it clears this when it goes.
  mutable AudioSystem* system_ = nullptr;
};

}  // namespace engine
