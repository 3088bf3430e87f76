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

void TimedShuttle::move(engine::Vec3 euler, const char* next, void (TimedShuttle::*turn)()) {
  transform().setLocalEulerAngles(euler);
  transform().translate(walk() * engine::Time::deltaTime());
  invoke(next, kPhase, [this, turn] { (this->*turn)(); });
}
