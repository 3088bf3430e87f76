/*
 * Gathers figures from the engine's frame callback and turns them into JSON on request. attach()
 * reads the allocation counters as a baseline and installs record(), which charges each frame with
 * the difference since the one before. steadyPlay() decides whether a frame also goes into the
 * steady sums, which json() divides by the number of such frames. The callback holds `this`, so
 * the object must outlive the engine's last frame.
 */
#include "frame_stats.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>

#include "allocation_trace.h"
#include "engine/physics/physics_allocations.h"
#include "game/core/GameController.h"

namespace {

// The value below which the given share of the samples lie (nearest rank).
float percentile(std::vector<float> v, double share) {
  if (v.empty()) return 0;
  // Four samples with a share of 0.5 give rank 2, the third smallest; 100 samples with 0.999 give
  // rank 99, the largest. The min keeps a share of 1 inside the vector.
  const size_t rank = std::min(v.size() - 1, static_cast<size_t>(share * static_cast<double>(v.size())));
  // Only the one rank has to be in place, so a full sort is not needed. It reorders `v`, which is
  // why the samples are passed by value.
  std::nth_element(v.begin(), v.begin() + static_cast<long>(rank), v.end());
  return v[rank];
}

std::string number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", v);
  return text;
}

std::string spread(const std::vector<float>& v) {
  const float max = v.empty() ? 0 : *std::max_element(v.begin(), v.end());
  return "{\"p50\":" + number(percentile(v, 0.5)) + ",\"p99\":" + number(percentile(v, 0.99)) +
         ",\"p999\":" + number(percentile(v, 0.999)) + ",\"max\":" + number(max) + "}";
}

}  // namespace

FrameStats::FrameStats(size_t sampledFrames)
    : started_(std::chrono::steady_clock::now()), sampledFrames_(sampledFrames) {}

void FrameStats::attach(engine::Engine& engine, bool window) {
  window_ = window;
  engine_ = &engine;
  // Room for every sampled frame, so recording allocates nothing.
  logicUs_.reserve(sampledFrames_);
  if (window) drawMs_.reserve(sampledFrames_);
  AllocationTrace::openFromEnvironment();
  if (AllocationTrace::enabled()) engine::PhysicsAllocations::observe([] { AllocationTrace::note("physics"); });
  // Read after the reserves and the opening of the trace, so their allocations are not charged to
  // the first frame.
  lastAllocations_ = allocationCount();
  lastPhysicsAllocations_ = engine::PhysicsAllocations::made();
  engine.onFrameTimed = [this](const engine::Engine::FrameTiming& t) { record(t); };
}

void FrameStats::record(const engine::Engine::FrameTiming& t) {
  const auto now = std::chrono::steady_clock::now();
  // A negative value marks that no frame has been seen yet. The frame's own work is taken off the
  // start-up time: 0.5 s after the start, with 0.01 s of logic and 0.02 s of drawing, start-up is
  // 470 ms and the first frame's end 500 ms.
  if (startupMs_ < 0) {
    const double sinceStart = std::chrono::duration<double>(now - started_).count();
    startupMs_ = (sinceStart - t.logicSeconds - t.drawSeconds) * 1000.0;
    firstFrameMs_ = sinceStart * 1000.0;
    firstFrame_ = now;
  }
  lastFrameSeconds_ = std::chrono::duration<double>(now - firstFrame_).count();
  ++frames_;
  motion_.frameDrawn(frames_);
  // Asked exactly once a frame, before any counter is looked at, because the call also keeps track
  // of where a run begins.
  const bool steady = steadyPlay();
  // The limit matches the room reserved in attach(), so push_back does not allocate in the middle
  // of measuring.
  if (logicUs_.size() < sampledFrames_) logicUs_.push_back(static_cast<float>(t.logicSeconds * 1e6));
  if (window_ && drawMs_.size() < sampledFrames_) drawMs_.push_back(static_cast<float>(t.drawSeconds * 1e3));
  const int64_t allocated = allocationCount();
  if (allocated >= 0) {
    const int64_t made = allocated - lastAllocations_;
    allocationsTotal_ += made;
    allocationsMax_ = std::max(allocationsMax_, made);
    lastAllocations_ = allocated;
    if (steady) {
      ++steadyFrames_;
      steadyAllocations_ += made;
    }
  }
  const int64_t physics = engine::PhysicsAllocations::made();
  if (physics >= 0) {
    if (steady) steadyPhysicsAllocations_ += physics - lastPhysicsAllocations_;
    lastPhysicsAllocations_ = physics;
  }
  AllocationTrace::endFrame(frames_, steady);
}

bool FrameStats::steadyPlay() {
  const GameController* game = GameController::instance;
  const bool running = game && game->_GameState._GameActive && !game->_GameState._IsDie;
  const double at = engine_->time().frameTime();
  // Set only on the change into running: a run that begins at 12.0 s is steady from 13.0 s. Dying
  // ends it, and if _IsDie is cleared later the second starts over.
  if (running && !inRun_) runStartedAt_ = at;
  inRun_ = running;
  return running && at - runStartedAt_ >= 1.0;
}

std::string FrameStats::motionJson() const {
  // Frames per second of wall time, between the first frame and the last.
  std::string out = ",\"fps\":";
  // The first frame only starts the clock, so 61 frames in 1 s are 60 intervals and give 60. A
  // single frame spans no time and gives null, as does a run without a window.
  out += window_ && lastFrameSeconds_ > 0 ? number(static_cast<double>(frames_ - 1) / lastFrameSeconds_) : "null";
  const double still = motion_.runningFrames()
                           ? static_cast<double>(motion_.stillFrames()) / static_cast<double>(motion_.runningFrames())
                           : 0.0;
  out += ",\"still_frames\":" + number(still);
  const std::vector<float>& l = motion_.swipeLatencies();
  const float max = l.empty() ? 0 : *std::max_element(l.begin(), l.end());
  out += ",\"swipe_latency_frames\":{\"p50\":" + number(percentile(l, 0.5)) + ",\"max\":" + number(max) +
         ",\"swipes\":" + std::to_string(l.size()) + "}";
  return out;
}

std::string FrameStats::json() const {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const double rssMb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
  // The times are spread over the first hour's frames; allocations are
  // counted over every frame, and so are divided by all of them.
  const int64_t frames = frames_;
  std::string out = "{\"stats\":{\"frames\":" + std::to_string(frames) + ",\"logic_us\":" + spread(logicUs_);
  if (window_) out += ",\"draw_ms\":" + spread(drawMs_);
  if (allocationCount() >= 0) {
    const double mean = frames ? static_cast<double>(allocationsTotal_) / static_cast<double>(frames) : 0.0;
    // Steady frames are counted only where allocations are, so the physics mean below relies on
    // this branch too.
    const double steady =
        steadyFrames_ ? static_cast<double>(steadyAllocations_) / static_cast<double>(steadyFrames_) : 0.0;
    out += ",\"allocs_per_frame\":{\"mean\":" + number(mean) + ",\"max\":" + std::to_string(allocationsMax_) +
           ",\"steady\":" + number(steady) + ",\"steady_blocks\":" + std::to_string(steadyAllocations_);
    // The physics library's own blocks, apart: they never pass through
    // operator new.
    if (engine::PhysicsAllocations::made() >= 0) {
      const double physics =
          steadyFrames_ ? static_cast<double>(steadyPhysicsAllocations_) / static_cast<double>(steadyFrames_) : 0.0;
      out += ",\"physics_steady\":" + number(physics) +
             ",\"physics_steady_blocks\":" + std::to_string(steadyPhysicsAllocations_);
    }
    out += "}";
  } else {
    out += ",\"allocs_per_frame\":null";
  }
  out += motionJson();
  // Both times start at -1, so max prints 0 when no frame was ever timed.
  out += ",\"rss_mb\":" + number(rssMb) + ",\"startup_ms\":" + number(std::max(0.0, startupMs_)) +
         ",\"first_frame_ms\":" + number(std::max(0.0, firstFrameMs_)) + "}}";
  return out;
}
