/*
 * Looks up states and parameters by name and sorts transitions by source state, so that an
 * animator tries just the lists that apply to it.
 */
#include "engine/animation/animator_controller.h"

namespace engine {

// With duplicate names the first one wins.
std::optional<size_t> AnimatorController::findState(std::string_view stateName) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == stateName) return i;
  return std::nullopt;
}

std::optional<size_t> AnimatorController::findParameter(std::string_view parameterName) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == parameterName) return i;
  return std::nullopt;
}

void AnimatorController::indexTransitions() {
  anyStateTransitions.clear();
  // Gives every state a list, even an empty one, so callers can index by state unchecked.
  transitionsFrom.assign(states.size(), {});
  for (size_t i = 0; i < transitions.size(); ++i) {
    if (transitions[i].from) transitionsFrom[*transitions[i].from].push_back(i);
    else anyStateTransitions.push_back(i);
  }
}

}  // namespace engine
