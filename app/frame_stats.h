#pragma once
// What the frames of a run cost, for --stats: game-logic microseconds per
// frame (median, p99, p99.9, max), drawing milliseconds per frame in a
// window, heap allocations per frame, peak resident memory, the time from
// start to the first frame and to the end of it, printed as one JSON line when the program ends;
// with them what a player feels: allocations in steady play (outside the
// first second of each run), frames per second in a window, the running
// frames in which the drawn character stood still and the frames a swipe
// takes to show.
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/engine.h"
#include "motion_stats.h"

class FrameStats {
public:
  // An hour at 60 frames a second: the times of later frames are not kept.
  static constexpr size_t kSampledFrames = 60 * 3600;

  explicit FrameStats(size_t sampledFrames = kSampledFrames);
  // Listens to the engine's frames from now on.
  void attach(engine::Engine& engine, bool window);
  std::string json() const;
  std::string motionJson() const;

  // Allocations made by this process so far; -1 where they are not counted
  // (the sanitizer builds keep their own allocator).
  static int64_t allocationCount();

private:
  void record(const engine::Engine::FrameTiming& t);
  // True in a frame of a run that has been going for a second or more.
  bool steadyPlay();

  std::chrono::steady_clock::time_point started_;
  double startupMs_ = -1;
  double firstFrameMs_ = -1;  // to the end of the first frame, its own work and drawing included
  size_t sampledFrames_;
  bool window_ = false;
  int64_t frames_ = 0;                   // every frame since attach()
  std::vector<float> logicUs_, drawMs_;  // the first hour's frames
  int64_t lastAllocations_ = 0;
  int64_t allocationsTotal_ = 0, allocationsMax_ = 0;
  int64_t steadyFrames_ = 0, steadyAllocations_ = 0;
  int64_t lastPhysicsAllocations_ = 0, steadyPhysicsAllocations_ = 0;
  bool inRun_ = false;
  double runStartedAt_ = 0;
  std::chrono::steady_clock::time_point firstFrame_;
  double lastFrameSeconds_ = 0;  // wall time from the first frame to the last
  engine::Engine* engine_ = nullptr;
  MotionStats motion_;
};
