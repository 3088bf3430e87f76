#pragma once
// Static facade over the current input system's state, so game code reads
// the input the way its rules are written: Input::getMouseButtonDown(0).
// The state is sampled once at the start of the frame and stays the same
// for the whole frame. Without an input system nothing is pressed and the
// phone lies flat.
#include "engine/input/input_state.h"

namespace engine {

class Input {
public:
  static void bind(const InputState* state);
  static const InputState* bound();

  // Button 0 is the primary one (the first finger on a touch screen),
  // 1 the right and 2 the middle mouse button.
  static bool getMouseButtonDown(int button) { return current().buttonDown(button); }
  static bool getMouseButtonUp(int button) { return current().buttonUp(button); }
  static bool getMouseButton(int button) { return current().button(button); }
  // Pixels, y up.
  static Vec2 mousePosition() { return current().pointerPosition(); }
  static int touchCount() { return current().touchCount(); }
  // Throws std::out_of_range outside [0, touchCount()).
  static Touch getTouch(int index) { return current().touch(index); }
  // In g; at rest flat the phone reads about (0, 0, -1), tilted to its right
  // x grows.
  static Vec3 acceleration() { return current().acceleration(); }

private:
  static const InputState& current();
};

}  // namespace engine
