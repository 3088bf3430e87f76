/*
 * Holds one bound state pointer, which it does not own, and answers from a default state when
 * unbound.
 */
#include "engine/input/input.h"

namespace engine {

namespace {
const InputState* boundState = nullptr;
}

void Input::bind(const InputState* state) { boundState = state; }

const InputState* Input::bound() { return boundState; }

const InputState& Input::current() {
  static const InputState idle;
  return boundState ? *boundState : idle;
}

}  // namespace engine
