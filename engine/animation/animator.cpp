/*
 * Runs a controller's state machine and turns the result into a blended pose. resolve() looks the
 * controller up by name and sizes the per-parameter and per-state arrays to match it, so their
 * indices are the controller's own. Each update() advances the current slot and, during a fade,
 * the next one, then tries transitions, then writes the pose. Direct calls and transitions both
 * end in enter(), which sets up a slot. Without a controller, the calls return early and the frame
 * does nothing.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animation_library.h"
#include "engine/core/debug.h"
#include "engine/core/game_time.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_desc_of.h"

namespace engine {

namespace {
// The name getters return references, so the empty answer needs storage that outlives the call.
const std::string kNone;
constexpr double kEpsilon = GameTime::kEpsilon;
}  // namespace

Animator::Animator() : pose_(true) {}

void Animator::setController(std::string name) {
  // Before awake() only the name is stored. Afterwards resolve() runs at once, which resets the
  // parameters and starts in the new controller's default state.
  controllerName_ = std::move(name);
  if (awoken_) resolve();
}

void Animator::awake() {
  awoken_ = true;
  resolve();
}

void Animator::resolve() {
  pose_.clear(true);
  const AnimationLibrary* library = AnimationLibrary::current();
  controller_ = library ? library->findController(controllerName_) : nullptr;
  values_.clear();
  parameterFields_.clear();
  stateBinding_.clear();
  // Cleared before the early return below, so an animator left without a controller does not
  // report a transition.
  fading_ = false;
  if (!controller_) {
    if (!controllerName_.empty())
      Debug::log(who() + ": no animator controller named \"" + controllerName_ + "\"; it stays idle");
    return;
  }
  const size_t count = controller_->parameters.size();
  values_.assign(count, 0);
  for (size_t i = 0; i < count; ++i) {
    FieldInfo f;
    f.name = controller_->parameters[i].name;
    f.type = &typeDescOf<bool>();
    // Captures the index, not an address: values_ can be reassigned, and the animator is taken
    // from owner on each call.
    f.get = [i](void* owner, void* out) { *static_cast<bool*>(out) = static_cast<Animator*>(owner)->values_[i] != 0; };
    // For a trigger, true sets it and false resets it, as setTrigger and resetTrigger do.
    f.set = [i](void* owner, const void* in) {
      static_cast<Animator*>(owner)->values_[i] = *static_cast<const bool*>(in);
    };
    parameterFields_.push_back(std::move(f));
  }
  stateBinding_.assign(controller_->states.size(), -1);
  pose_.reserveFor(controller_->states, [](const AnimatorState& s) { return s.clip; });
  // Reads the default state's length, so the controller must have at least one state.
  enter(current_, controller_->defaultState, 0);
}

// Unlike resolve(), this keeps the controller and parameterFields_, so pointers from
// parameterField() stay valid.
void Animator::rebind() {
  if (!controller_) return;
  pose_.clear(true);
  std::fill(values_.begin(), values_.end(), 0);
  std::fill(stateBinding_.begin(), stateBinding_.end(), -1);
  fading_ = false;
  enter(current_, controller_->defaultState, 0);
}

// ---- parameters

std::optional<size_t> Animator::parameter(std::string_view name, ParameterKind kind) const {
  if (!controller_) return std::nullopt;
  const auto i = controller_->findParameter(name);
  if (!i) {
    if (firstReport('p', name))
      Debug::log(who() + ": no parameter named \"" + std::string(name) + "\" in " + controller_->name);
    return std::nullopt;
  }
  if (controller_->parameters[*i].kind != kind) {
    // Shares the 'p' key with the unknown-name message, so a name gets one message in total,
    // whichever mistake comes first.
    if (firstReport('p', name))
      Debug::log(who() + ": \"" + std::string(name) + "\" is a " +
                 (kind == ParameterKind::Bool ? "trigger, not a bool" : "bool, not a trigger"));
    return std::nullopt;
  }
  return i;
}

void Animator::setBool(std::string_view name, bool value) {
  if (auto i = parameter(name, ParameterKind::Bool)) values_[*i] = value;
}

bool Animator::getBool(std::string_view name) const {
  if (!controller_) return false;
  // Looks the name up directly instead of through parameter(), which would reject a trigger for
  // its kind.
  if (auto i = controller_->findParameter(name)) return values_[*i] != 0;
  if (firstReport('p', name))
    Debug::log(who() + ": no parameter named \"" + std::string(name) + "\" in " + controller_->name);
  return false;
}

void Animator::setTrigger(std::string_view name) {
  // A flag, not a count: setting it twice before a transition uses it still fires one transition.
  // It stays set until then, or until it is reset.
  if (auto i = parameter(name, ParameterKind::Trigger)) values_[*i] = 1;
}

void Animator::resetTrigger(std::string_view name) {
  if (auto i = parameter(name, ParameterKind::Trigger)) values_[*i] = 0;
}

const FieldInfo* Animator::parameterField(std::string_view name) const {
  if (!controller_) return nullptr;
  const auto i = controller_->findParameter(name);
  // Points into parameterFields_, so it is valid until the next resolve().
  return i ? &parameterFields_[*i] : nullptr;
}

// ---- states

std::optional<size_t> Animator::state(std::string_view name) const {
  if (!controller_) return std::nullopt;
  const auto i = controller_->findState(name);
  if (!i && firstReport('s', name))
    Debug::log(who() + ": no state named \"" + std::string(name) + "\" in " + controller_->name);
  return i;
}

void Animator::play(std::string_view name, float normalizedTime) {
  if (auto i = state(name)) {
    fading_ = false;
    enter(current_, *i, normalizedTime);
  }
}

void Animator::crossFade(std::string_view name, float duration) {
  if (auto i = state(name)) startTransition(*i, duration);
}

void Animator::enter(Slot& slot, size_t state, double normalizedTime) const {
  slot.state = state;
  // A normalized time of 0.5 in a state of length 2 gives 1 second; a negative one starts at 0.
  slot.time = std::max(0.0, normalizedTime) * controller_->states[state].length;
  // Just below the start, so that an exit time right at the start counts as reached.
  slot.previous = std::max(0.0, normalizedTime) - kEpsilon;
  slot.entered = true;
}

void Animator::startTransition(size_t state, double duration) {
  // Keeps fadeDuration_ above 0 while fading, which writePose() needs because it divides by it.
  if (duration <= 0) {
    fading_ = false;
    enter(current_, state, 0);
    return;
  }
  // If a fade is already running, its target is replaced here and current_ remains the state being
  // left.
  enter(next_, state, 0);
  fading_ = true;
  fadeElapsed_ = 0;
  fadeDuration_ = duration;
}

const std::string& Animator::currentStateName() const {
  return controller_ ? controller_->states[current_.state].name : kNone;
}

const std::string& Animator::nextStateName() const {
  return controller_ && fading_ ? controller_->states[next_.state].name : kNone;
}

float Animator::normalizedTime() const { return controller_ ? static_cast<float>(normalized(current_)) : 0.0f; }

double Animator::normalized(const Slot& slot) const { return slot.time / controller_->states[slot.state].length; }

// ---- the frame

void Animator::update() {
  if (!controller_) return;
  const double dt = Time::current().deltaTime() * speed;
  // Both slots advance before the fade is checked, so next_ takes over with the time it gathered
  // while fading in. With a fade of 0.25 and steps of 0.1, the third frame reaches 0.3 and
  // completes it.
  advance(current_, dt);
  if (fading_) {
    advance(next_, dt);
    fadeElapsed_ += dt;
    if (fadeElapsed_ >= fadeDuration_ - kEpsilon) {
      current_ = next_;
      fading_ = false;
    }
  }
  // After a completed fade, so a transition can start in the same frame, and before the pose, so a
  // switch without a fade shows at once.
  tryTransitions();
  writePose();
}

void Animator::advance(Slot& slot, double dt) const {
  // A state entered since the last frame keeps the mark enter() gave it.
  if (!slot.entered) slot.previous = normalized(slot);
  slot.entered = false;
  // A negative speed runs the state backwards, but not past its start.
  slot.time = std::max(0.0, slot.time + dt);
}

void Animator::tryTransitions() {
  // Triggers set during a fade are not lost; they wait in values_ until it ends.
  if (fading_) return;
  for (size_t i : controller_->anyStateTransitions)
    if (tryTransition(i)) return;
  for (size_t i : controller_->transitionsFrom[current_.state])
    if (tryTransition(i)) return;
}

bool Animator::tryTransition(size_t index) {
  const AnimatorTransition& t = controller_->transitions[index];
  // From "Any" never into the state it is in: it would start over every frame.
  if (!t.from && t.to == current_.state) return false;
  // Both tests come before anything is changed, so a trigger whose transition still waits for its
  // exit time stays set.
  if (!conditionsHold(t) || !exitTimeReached(t)) return false;
  for (const TransitionCondition& c : t.conditions)
    if (controller_->parameters[c.parameter].kind == ParameterKind::Trigger) values_[c.parameter] = 0;
  startTransition(t.to, t.duration);
  return true;
}

bool Animator::conditionsHold(const AnimatorTransition& t) const {
  // All conditions must match; an empty list holds, leaving the exit time, if there is one, to
  // decide.
  for (const TransitionCondition& c : t.conditions)
    if ((values_[c.parameter] != 0) != c.value) return false;
  return true;
}

bool Animator::exitTimeReached(const AnimatorTransition& t) const {
  if (!t.exitTime) return true;
  const double exit = *t.exitTime;
  const double now = normalized(current_);
  // Without looping, the exit time stays reached once passed, so conditions may come true later.
  // In a loop they must hold in the frame that crosses the mark.
  if (!controller_->states[current_.state].loop) return now >= exit - kEpsilon;
  // A looping state passes the exit time once a round: the first mark
  // (exit, exit + 1, ...) above where the state stood last frame.
  const double before = current_.previous;
  // With exit 0.75 and before 2.5, floor(1.75) + 1 is 2, so the mark is 2.75. A before of exactly
  // 0.75 gives 1.75, so the same pass is not counted twice.
  const double mark = before < exit ? exit : exit + std::floor(before - exit) + 1;
  return now >= mark - kEpsilon;
}

void Animator::writePose() {
  pose_.begin();
  if (fading_) {
    // The weights add up to 1: 0.125 seconds into a fade of 0.5, next_ gets 0.25 and current_
    // 0.75.
    const float w = static_cast<float>(std::clamp(fadeElapsed_ / fadeDuration_, 0.0, 1.0));
    addToPose(current_, 1 - w);
    addToPose(next_, w);
  } else {
    addToPose(current_, 1);
  }
  pose_.apply();
}

void Animator::addToPose(const Slot& slot, float weight) {
  const AnimatorState& s = controller_->states[slot.state];
  if (!s.clip) return;
  int64_t& binding = stateBinding_[slot.state];
  if (binding < 0) binding = static_cast<int64_t>(pose_.bind(*s.clip, object(), "Animator"));
  const double n = normalized(slot);
  // A looping state at 2.25 samples at 0.25; one that does not loop holds at 1. The fraction is
  // then scaled to the clip, so 0.25 of a 0.5 second clip is 0.125 seconds, whatever the state's
  // length.
  const double unit = s.loop ? n - std::floor(n) : std::min(n, 1.0);
  pose_.add(static_cast<size_t>(binding), unit * s.clip->length, weight);
}

// ---- messages

bool Animator::firstReport(char what, std::string_view name) const {
  for (const auto& [w, n] : reported_)
    if (w == what && n == name) return false;
  // resolve() does not clear this list, so a name already reported stays quiet under a new
  // controller too.
  reported_.emplace_back(what, std::string(name));
  return true;
}

std::string Animator::who() const { return "Animator on " + object().path(); }

}  // namespace engine
