#pragma once
// An animator controller: the state machine an Animator runs. Parameters
// (booleans and triggers) are set by game code; transitions move between
// states when their conditions hold, optionally only once the state has run
// to an exit time, and cross-fade over a duration. Read from content by the
// AnimationLibrary; shared by every animator that names it.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AnimationClip;

enum class ParameterKind { Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  ParameterKind kind = ParameterKind::Bool;
};

struct AnimatorState {
  std::string name;
  double length = 1;  // seconds of state time for one normalized unit
  bool loop = false;
  const AnimationClip* clip = nullptr;  // stretched over `length`; none: drives nothing
};

struct TransitionCondition {
  size_t parameter = 0;
  // A bool parameter must have this value; a trigger must be set.
  bool value = true;
};

struct AnimatorTransition {
  std::optional<size_t> from;  // none: from any state
  size_t to = 0;
  std::vector<TransitionCondition> conditions;
  // Normalized time of the source state the transition waits for.
  std::optional<double> exitTime;
  double duration = 0;  // seconds of state time; 0 switches at once
};

struct AnimatorController {
  std::string name;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  size_t defaultState = 0;
  // In the order they are tried: transitions from any state come first, then
  // those of the current state, each list in the order content gives.
  std::vector<AnimatorTransition> transitions;
  std::vector<size_t> anyStateTransitions;
  std::vector<std::vector<size_t>> transitionsFrom;  // by state

  std::optional<size_t> findState(std::string_view stateName) const;
  std::optional<size_t> findParameter(std::string_view parameterName) const;
  // Fills anyStateTransitions and transitionsFrom from `transitions`.
  void indexTransitions();
};

}  // namespace engine
