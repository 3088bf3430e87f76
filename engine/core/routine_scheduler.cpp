#include "engine/core/routine_scheduler.h"

#include <algorithm>

#include "engine/core/game_time.h"

namespace engine {

// Room for more routines and names than the game runs at once, so that a
// burst of them in play does not grow the lists.
RoutineScheduler::RoutineScheduler() {
  entries_.reserve(256);
  names_.reserve(128);
  nameText_.reserve(4096);
}

RoutineScheduler::~RoutineScheduler() {
  for (Entry& e : entries_)
    if (e.handle) e.handle.destroy();
}

namespace {
constexpr uint32_t kNoName = ~0u;
}

uint32_t RoutineScheduler::findName(std::string_view name) const {
  const auto it = std::find_if(names_.begin(), names_.end(),
                               [&](const Name& n) { return std::string_view(nameText_).substr(n.at, n.size) == name; });
  return it == names_.end() ? kNoName : static_cast<uint32_t>(it - names_.begin());
}

uint32_t RoutineScheduler::nameId(std::string_view name) {
  const uint32_t id = findName(name);
  if (id != kNoName) return id;
  names_.push_back({static_cast<uint32_t>(nameText_.size()), static_cast<uint32_t>(name.size())});
  nameText_.append(name);
  return static_cast<uint32_t>(names_.size() - 1);
}

void RoutineScheduler::start(Component* owner, std::string_view name, Routine routine, double now, int64_t frame) {
  if (!routine.valid()) return;
  entries_.push_back({owner, nameId(name), routine.release(), 0, 0, false});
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
  const uint32_t id = findName(name);
  for (Entry& e : entries_)
    if (e.owner == owner && e.name == id) e.stopped = true;
  if (running_ == 0) sweep();
}

void RoutineScheduler::stopAll(const Component* owner) {
  for (Entry& e : entries_)
    if (e.owner == owner) e.stopped = true;
  if (running_ == 0) sweep();
}

bool RoutineScheduler::isRunning(const Component* owner, std::string_view name) const {
  const uint32_t id = findName(name);
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return !e.stopped && e.owner == owner && e.name == id; });
}

size_t RoutineScheduler::count() const {
  return static_cast<size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; }));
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
  // The live ones keep their order (routines run in the order they were
  // started); compacted in place, as a partition's buffer would cost the heap.
  size_t kept = 0;
  for (Entry& e : entries_) {
    if (e.stopped) e.handle.destroy();
    else entries_[kept++] = e;
  }
  entries_.resize(kept);
}

}  // namespace engine
