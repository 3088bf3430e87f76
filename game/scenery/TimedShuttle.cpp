#include "game/scenery/TimedShuttle.h"

#include "engine/core/game_time.h"
#include "engine/core/transform.h"

namespace {

constexpr float kPhase = 20.0f;  // seconds each way

}  // namespace

void TimedShuttle::ForwardTrue() {
  forwardcheck = true;
  backcheck = false;
}

void TimedShuttle::BackwardTrue() {
  forwardcheck = false;
  backcheck = true;
}

void TimedShuttle::update() {
  if (forwardcheck) move(forwardEuler(), "BackwardTrue", &TimedShuttle::BackwardTrue);
  if (backcheck) move(backwardEuler(), "ForwardTrue", &TimedShuttle::ForwardTrue);
}

// The turn is called 20 s after the first frame of a phase. Asked again
// every frame, it would pile up a call a frame (1,200 a phase, each taken
// from the heap) whose later ones only set the flags already set.
void TimedShuttle::move(engine::Vec3 euler, const char* next, void (TimedShuttle::*turn)()) {
  transform().setLocalEulerAngles(euler);
  transform().translate(walk() * engine::Time::deltaTime());
  // The call holds the object and which way to turn, no wider than
  // std::function's own buffer: a member pointer beside `this` would not fit
  // and would take the call from the heap.
  const bool forward = turn == &TimedShuttle::ForwardTrue;
  if (!isInvoking(next)) invoke(next, kPhase, [this, forward] { forward ? ForwardTrue() : BackwardTrue(); });
}
