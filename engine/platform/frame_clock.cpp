#include "engine/platform/internal/frame_clock.h"

#include <algorithm>

namespace engine {

FrameClock::FrameClock(uint64_t frequency, uint64_t start) : frequency_(frequency == 0 ? 1 : frequency), last_(start) {}

double FrameClock::tick(uint64_t now) {
  const double dt = frameSeconds(last_, now, frequency_);
  last_ = now;
  return dt;
}

double FrameClock::frameSeconds(uint64_t from, uint64_t to, uint64_t frequency) {
  if (to <= from || frequency == 0) return 0.0;
  // Whole seconds and the remainder apart, so a counter in nanoseconds keeps
  // its precision after hours of play.
  const uint64_t ticks = to - from;
  const double seconds =
      static_cast<double>(ticks / frequency) + static_cast<double>(ticks % frequency) / static_cast<double>(frequency);
  return std::min(seconds, kMaxFrameDt);
}

}  // namespace engine
