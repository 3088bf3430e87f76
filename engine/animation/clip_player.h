#pragma once
// A clip player: plays clips from the AnimationLibrary on this object and the
// children their tracks name (a tree falling, wings flapping). Each clip it
// holds has its own play time and speed; what happens at a clip's end is the
// clip's wrap mode. Clip time advances by the frame's game time, so clips
// stand still at time scale 0.
//
// The transforms are found the first time a clip is played.
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/pose_mixer.h"
#include "engine/core/component.h"

namespace engine {

struct AnimationClip;

class ClipPlayer : public Component {
public:
  ClipPlayer();

  // The clips it can play, by name; read when it wakes (the default clip
  // counts too). An unknown name is reported in the debug log and left out.
  // "Fly=Mount_Fly" plays the library's clip Mount_Fly under the name "Fly",
  // so two rigs can each have a clip the game asks for by the same name.
  std::vector<std::string> clips;
  // Plays the default clip when it starts.
  bool playAutomatically = true;
  std::string defaultClip;

  // Plays the clip and stops the others. A clip that is playing goes on
  // where it is; one stopped at its end by "clamp" starts over. An unknown
  // name is reported once and changes nothing.
  void play(std::string_view name);
  void playDefault();
  // Back to the start of the clip; a clip that is not playing takes its first
  // pose at once.
  void rewind(std::string_view name);
  void rewind();
  // Stops and rewinds: the object keeps its pose until something plays.
  void stop();
  void stop(std::string_view name);
  // Fades the clip in and every other playing clip out over `duration`
  // seconds; the faded-out ones stop. 0 or less is play().
  void crossFade(std::string_view name, float duration);
  // Per clip; kept across plays. 1 is as authored.
  void setSpeed(std::string_view name, float speed);
  float speed(std::string_view name) const;  // 0 when unknown

  bool isPlaying() const;
  bool isPlaying(std::string_view name) const;
  // Seconds into the clip (before wrapping); 0 when unknown.
  double time(std::string_view name) const;

  void awake() override;
  void start() override;
  void update() override;

private:
  struct ClipState {
    std::string name;
    const AnimationClip* clip = nullptr;
    double time = 0;
    float speed = 1;
    float weight = 0;
    float targetWeight = 0;
    float fadeRate = 0;  // weight per second while fading
    bool playing = false;
    int binding = -1;  // pose binding, made on first use
  };

  void resolve();
  static std::string localName(const std::string& entry);
  static std::string libraryName(const std::string& entry);
  ClipState* find(std::string_view name);
  const ClipState* find(std::string_view name) const;
  ClipState* findOrReport(std::string_view name);
  void startPlaying(ClipState& s);
  static void halt(ClipState& s);
  // Advances a playing clip and adds its pose; a clip that stops this frame
  // still adds its last pose (its end, or its start for "once").
  void step(ClipState& s, double dt);
  void rewindState(ClipState& s);
  size_t bindingOf(ClipState& s);
  std::string who() const;

  std::vector<ClipState> states_;
  bool resolved_ = false;
  PoseMixer pose_;
  std::vector<std::string> reported_;  // unknown clip names already in the log
  bool firstReport(std::string_view name);
};

}  // namespace engine
