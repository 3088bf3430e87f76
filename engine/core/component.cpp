/*
 * Carries a component's requests to its object and scene, passing the component itself as owner,
 * so that routines and pending calls are kept in the scene and found again by owner and name. The
 * enabled flag and the object's active state are combined before they reach goLive, which turns a
 * change into one onEnable or onDisable. Delays count from the frame clock. object_ must be set
 * before the scene or transform is asked for.
 */
#include "engine/core/component.h"

#include "engine/core/debug.h"
#include "engine/core/game_time.h"
#include "engine/core/scene.h"
#include "engine/core/type_info.h"

namespace engine {

Transform& Component::transform() const { return object_->transform(); }

Scene& Component::scene() const { return object_->scene(); }

bool Component::isActiveAndEnabled() const { return enabled_ && object_->activeInHierarchy(); }

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // Before awake and after destruction only the flag changes, and no hook runs.
  if (!awoken_ || destroyed_) return;
  goLive(isActiveAndEnabled());
}

void Component::goLive(bool live) {
  if (live_ == live) return;
  // Stored before the scene and the hooks hear of it, so a hook that toggles the component again
  // is compared with the new state.
  live_ = live;
  if (live && !started_) object_->scene().readyToStart(this);
  object_->scene().liveChanged(this, live);
  if (live) onEnable();
  else onDisable();
}

void Component::startRoutine(std::string_view name, Routine routine) {
  const GameTime& clock = scene().clock();
  scene().routines().start(this, name, std::move(routine), clock.frameTime(), clock.frameCount());
}

void Component::stopRoutine(std::string_view name) { scene().routines().stop(this, name); }

void Component::stopAllRoutines() { scene().routines().stopAll(this); }

bool Component::isRoutineRunning(std::string_view name) const { return scene().routines().isRunning(this, name); }

void Component::invoke(std::string name, float delay) {
  void* owner = type_ && type_->fromComponent ? type_->fromComponent(this) : nullptr;
  const MethodInfo* m = type_ ? type_->method(name, owner) : nullptr;
  // An operation that takes an argument is refused, since a call by name has none to give.
  if (!m || m->arg) {
    Debug::log("invoke: " + (type_ ? type_->name : std::string("component")) + " has no operation " + name +
               " without arguments");
    return;
  }
  invoke(std::move(name), delay, [m, owner] {
    // The result is made afresh for each call, only to give the operation somewhere to write, and
    // is then dropped.
    std::shared_ptr<void> result = m->result ? m->result->make() : nullptr;
    m->call(owner, nullptr, result.get());
  });
}

void Component::invoke(std::string name, float delay, std::function<void()> call) {
  // A repeat of 0 means a single call: a delay of 2 at frame time 10 falls due at 12.
  scene().calls().schedule(this, std::move(name), scene().clock().frameTime() + delay, 0, std::move(call));
}

void Component::invokeRepeating(std::string name, float delay, float rate, std::function<void()> call) {
  scene().calls().schedule(this, std::move(name), scene().clock().frameTime() + delay, rate, std::move(call));
}

void Component::cancelInvoke(std::string_view name) { scene().calls().cancel(this, name); }

void Component::cancelInvoke() { scene().calls().cancelAll(this); }

bool Component::isInvoking(std::string_view name) const { return scene().calls().isPending(this, name); }

}  // namespace engine
