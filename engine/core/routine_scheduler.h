#pragma once
// Runs the routines of one scene, in the order they were started.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/routine.h"

namespace engine {

class Component;

class RoutineScheduler {
public:
  RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  // Runs the routine's first step at once; `now` and `frame` date its first wait.
  void start(Component* owner, std::string_view name, Routine routine, double now, int64_t frame);
  // Stops every routine of the owner with that name (all of them for stopAll).
  void stop(const Component* owner, std::string_view name);
  void stopAll(const Component* owner);
  bool isRunning(const Component* owner, std::string_view name) const;
  size_t count() const;

  // Resumes every routine whose wait is over.
  void advance(double now, int64_t frame);

private:
  struct Entry {
    Component* owner;
    uint32_t name;  // in names_
    Routine::Handle handle;
    double wakeTime;
    int64_t wakeFrame;
    bool stopped;
  };
  void resume(size_t index, double now, int64_t frame);
  void sweep();
  // A routine's name, kept once however often it starts (most are longer
  // than a string holds without the heap); npos when never seen.
  uint32_t nameId(std::string_view name);
  uint32_t findName(std::string_view name) const;

  std::vector<Entry> entries_;
  // Every name seen, one after another in one text with room made up front,
  // so that a routine of a name never run before takes nothing from the heap.
  struct Name {
    uint32_t at, size;
  };
  std::vector<Name> names_;
  std::string nameText_;
  int running_ = 0;  // depth of resumes in progress: stopped entries are swept after
};

}  // namespace engine
