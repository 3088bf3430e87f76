#pragma once
// The window's frame clock: how long the last frame took on the display's
// high-resolution counter, as the frame time of the next one.
//
// A frame may take long (the window dragged, a breakpoint, a slow disk): its
// time is cut to kMaxFrameDt so that the game does not jump ahead a second at
// once. Beyond that the clock does nothing clever: whatever the display's rate
// (60, 120, 144 Hz), the engine's fixed steps of 0.02 s are counted against
// the summed frame times, so a minute of play is 3000 physics steps at any rate.
#include <cstdint>

namespace engine {

class FrameClock {
public:
  static constexpr double kMaxFrameDt = 0.1;

  // `frequency` counts per second; `start` the counter when the clock starts.
  FrameClock(uint64_t frequency, uint64_t start);

  // The time since the previous tick (or the start), clamped.
  double tick(uint64_t now);

  // Seconds between two counter readings, in [0, kMaxFrameDt]; a counter that
  // went backwards gives 0.
  static double frameSeconds(uint64_t from, uint64_t to, uint64_t frequency);

private:
  uint64_t frequency_;
  uint64_t last_;
};

}  // namespace engine
