#pragma once
// A state-machine animator: runs one controller from the AnimationLibrary
// (see animation_library.h for the format). Game code sets its parameters
// (setBool, setTrigger) or enters states directly (play, crossFade); every
// frame update the state time advances by the frame's game time times
// `speed` (so it stands still at time scale 0), then the controller's
// transitions are tried, and the current state's clip, if it has one, poses
// the transforms it names under this object.
//
// A property that the clip of the state it leaves drives and the clip of the
// new state does not goes back to its rest pose (its value when first
// driven); during a fade the two poses blend by the fade's progress.
// The transforms are found the first time a state's clip is played; after
// the children change, rebind() finds them again.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/animation/pose_mixer.h"
#include "engine/core/component.h"
#include "engine/core/type_info.h"

namespace engine {

class Animator : public Component {
public:
  Animator();

  // Playback speed of state time; 1 is as authored, 0 holds.
  float speed = 1;

  // The controller's name. Resolved when the animator wakes (at once when it
  // is set afterwards); an unknown name is reported in the debug log and the
  // animator stays idle: every call is then ignored.
  const std::string& controller() const { return controllerName_; }
  void setController(std::string name);
  bool hasController() const { return controller_ != nullptr; }

  // Parameters by name. An unknown name, or a bool set as a trigger or the
  // other way round, is reported once in the debug log and ignored.
  void setBool(std::string_view name, bool value);
  // A bool's value, or whether a trigger is set; false when unknown.
  bool getBool(std::string_view name) const;
  void setTrigger(std::string_view name);
  void resetTrigger(std::string_view name);

  // Enters the state at once, at a normalized time; a fade in progress is
  // dropped. An unknown state is reported and the current one kept.
  void play(std::string_view state, float normalizedTime = 0);
  // Fades from the current state into `state` (from its start) over
  // `duration` seconds of state time; 0 or less plays it at once.
  void crossFade(std::string_view state, float duration);
  // Back to the default state with every parameter reset, the animated
  // transforms back in their rest pose and found again.
  void rebind();

  // The state the animator is in; while fading, the one it fades from.
  // Empty when idle.
  const std::string& currentStateName() const;
  // The state being faded into; empty when not fading.
  const std::string& nextStateName() const;
  // State time over the state's length: 0.5 halfway through, 2.25 in the
  // third round of a looping state; a state that does not loop keeps
  // counting past 1 while its pose holds the end.
  float normalizedTime() const;
  bool isInTransition() const { return fading_; }

  // The parameter as a registered bool field, so the console and the tools
  // reach "Player:Animator.isDuck" like any other field. Null when unknown.
  const FieldInfo* parameterField(std::string_view name) const;

  void awake() override;
  void update() override;

private:
  struct Slot {
    size_t state = 0;
    double time = 0;
    double previous = 0;   // normalized time at the end of the last frame
    bool entered = false;  // since the last frame: `previous` is the entry mark
  };

  void resolve();
  void enter(Slot& slot, size_t state, double normalizedTime) const;
  void startTransition(size_t state, double duration);
  void advance(Slot& slot, double dt) const;
  double normalized(const Slot& slot) const;
  bool conditionsHold(const AnimatorTransition& t) const;
  bool exitTimeReached(const AnimatorTransition& t) const;
  void tryTransitions();
  bool tryTransition(size_t index);
  void writePose();
  void addToPose(const Slot& slot, float weight);
  std::optional<size_t> parameter(std::string_view name, ParameterKind kind) const;
  std::optional<size_t> state(std::string_view name) const;
  // True the first time a name is met (then it is reported in the log).
  bool firstReport(char what, std::string_view name) const;
  std::string who() const;

  std::string controllerName_;
  const AnimatorController* controller_ = nullptr;
  bool awoken_ = false;
  std::vector<uint8_t> values_;  // by parameter: the bool, or whether the trigger is set
  std::vector<FieldInfo> parameterFields_;
  Slot current_, next_;
  bool fading_ = false;
  double fadeElapsed_ = 0, fadeDuration_ = 0;
  PoseMixer pose_;
  std::vector<int64_t> stateBinding_;  // by state: the pose binding of its clip, -1 until first use
  mutable std::vector<std::pair<char, std::string>> reported_;  // ('p'arameter or 's'tate, name)
};

}  // namespace engine
