#include "engine/core/routine_scheduler.h"

#include <algorithm>

#include "engine/core/game_time.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() {
  for (Entry& e : entries_)
    if (e.handle) e.handle.destroy();
}

void RoutineScheduler::start(Component* owner, std::string name, Routine routine, double now,
                             int64_t frame) {
  if (!routine.valid()) return;
  entries_.push_back({owner, std::move(name), routine.release(), 0, 0, false});
  resume(entries_.size() - 1, now, frame);
  if (running_ == 0) sweep();
}

void RoutineScheduler::resume(size_t index, double now, int64_t frame) {
  Routine::Handle h = entries_[index].handle;
  ++running_;
  h.resume();
  --running_;
  // The vector may have grown while the routine ran; look the entry up again.
  Entry& e = entries_[index];
  if (h.done()) {
    e.stopped = true;
    return;
  }
  e.wakeTime = now + h.promise().waitSeconds;
  e.wakeFrame = frame + 1;
}

void RoutineScheduler::stop(const Component* owner, std::string_view name) {
  for (Entry& e : entries_)
    if (e.owner == owner && e.name == name) e.stopped = true;
  if (running_ == 0) sweep();
}

void RoutineScheduler::stopAll(const Component* owner) {
  for (Entry& e : entries_)
    if (e.owner == owner) e.stopped = true;
  if (running_ == 0) sweep();
}

bool RoutineScheduler::isRunning(const Component* owner, std::string_view name) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
    return !e.stopped && e.owner == owner && e.name == name;
  });
}

size_t RoutineScheduler::count() const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                           [](const Entry& e) { return !e.stopped; }));
}

void RoutineScheduler::advance(double now, int64_t frame) {
  // Routines started during this pass have already run their first step.
  const size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    const Entry& e = entries_[i];
    if (e.stopped || frame < e.wakeFrame || now + GameTime::kEpsilon < e.wakeTime) continue;
    resume(i, now, frame);
  }
  sweep();
}

void RoutineScheduler::sweep() {
  // A routine can only be destroyed while it is suspended, never from inside
  // its own step; stopped ones are dropped here, after every resume returned.
  auto dead = std::stable_partition(entries_.begin(), entries_.end(),
                                    [](const Entry& e) { return !e.stopped; });
  for (auto it = dead; it != entries_.end(); ++it) it->handle.destroy();
  entries_.erase(dead, entries_.end());
}

}  // namespace engine
