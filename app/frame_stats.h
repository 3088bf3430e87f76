#pragma once
// What the frames of a run cost, for --stats: game-logic microseconds per
// frame (median, p99, p99.9, max), drawing milliseconds per frame in a
// window, heap allocations per frame, peak resident memory and the time from
// start to the first frame, printed as one JSON line when the program ends.
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/engine.h"

class FrameStats {
public:
  // An hour at 60 frames a second: the times of later frames are not kept.
  static constexpr size_t kSampledFrames = 60 * 3600;

  explicit FrameStats(size_t sampledFrames = kSampledFrames);
  // Listens to the engine's frames from now on.
  void attach(engine::Engine& engine, bool window);
  std::string json() const;

  // Allocations made by this process so far; -1 where they are not counted
  // (the sanitizer builds keep their own allocator).
  static int64_t allocationCount();

private:
  void record(const engine::Engine::FrameTiming& t);

  std::chrono::steady_clock::time_point started_;
  double startupMs_ = -1;
  size_t sampledFrames_;
  bool window_ = false;
  int64_t frames_ = 0;                   // every frame since attach()
  std::vector<float> logicUs_, drawMs_;  // the first hour's frames
  int64_t lastAllocations_ = 0;
  int64_t allocationsTotal_ = 0, allocationsMax_ = 0;
};
