#include "frame_stats.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>

namespace {

// The value below which the given share of the samples lie (nearest rank).
float percentile(std::vector<float> v, double share) {
  if (v.empty()) return 0;
  const size_t rank = std::min(v.size() - 1, static_cast<size_t>(share * static_cast<double>(v.size())));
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
  // Room for every sampled frame, so recording allocates nothing.
  logicUs_.reserve(sampledFrames_);
  if (window) drawMs_.reserve(sampledFrames_);
  lastAllocations_ = allocationCount();
  engine.onFrameTimed = [this](const engine::Engine::FrameTiming& t) { record(t); };
}

void FrameStats::record(const engine::Engine::FrameTiming& t) {
  if (startupMs_ < 0) {
    const double sinceStart =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    startupMs_ = (sinceStart - t.logicSeconds - t.drawSeconds) * 1000.0;
  }
  ++frames_;
  if (logicUs_.size() < sampledFrames_) logicUs_.push_back(static_cast<float>(t.logicSeconds * 1e6));
  if (window_ && drawMs_.size() < sampledFrames_) drawMs_.push_back(static_cast<float>(t.drawSeconds * 1e3));
  const int64_t now = allocationCount();
  if (now >= 0) {
    const int64_t made = now - lastAllocations_;
    allocationsTotal_ += made;
    allocationsMax_ = std::max(allocationsMax_, made);
    lastAllocations_ = now;
  }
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
    out += ",\"allocs_per_frame\":{\"mean\":" + number(mean) + ",\"max\":" + std::to_string(allocationsMax_) + "}";
  } else {
    out += ",\"allocs_per_frame\":null";
  }
  out += ",\"rss_mb\":" + number(rssMb) + ",\"startup_ms\":" + number(std::max(0.0, startupMs_)) + "}}";
  return out;
}
