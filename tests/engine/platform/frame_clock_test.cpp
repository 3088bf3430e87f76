// The window's frame clock against simulated displays: game time and the
// physics steps come out right at any refresh rate.
#include "engine/platform/internal/frame_clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/game_time.h"

namespace {

using engine::FrameClock;
using engine::GameTime;

struct Display {
  const char* name;
  double hz;
  uint64_t frequency;  // counter ticks per second
  // Every how many frames the display misses one refresh (0: never), as a
  // busy machine does now and then.
  int missEvery;
};

class AMinuteOfFrames : public ::testing::TestWithParam<Display> {};

TEST_P(AMinuteOfFrames, IsAMinuteOfGameTimeAndThreeThousandPhysicsSteps) {
  const Display& d = GetParam();
  const uint64_t start = 123456789;  // the counter does not start at 0
  FrameClock clock(d.frequency, start);
  GameTime time;
  auto counterAt = [&](int64_t refresh) {
    return start + static_cast<uint64_t>(std::llround(static_cast<double>(refresh) * d.frequency / d.hz));
  };
  const int64_t refreshes = std::llround(60.0 * d.hz);
  for (int64_t refresh = 1, frame = 1; refresh <= refreshes; ++refresh, ++frame) {
    if (d.missEvery > 0 && frame % d.missEvery == 0 && refresh < refreshes) ++refresh;  // shown a refresh late
    time.beginFrame(clock.tick(counterAt(refresh)));
    while (time.nextFixedStep()) {}
    time.endFixedSteps();
  }
  EXPECT_NEAR(time.frameTime(), 60.0, 1e-6);
  EXPECT_EQ(time.fixedStepCount(), 3000);
}

INSTANTIATE_TEST_SUITE_P(Displays, AMinuteOfFrames,
                         ::testing::Values(Display{"At60Hz", 60, 1'000'000'000, 0},
                                           Display{"At120Hz", 120, 1'000'000'000, 0},
                                           Display{"At144Hz", 144, 1'000'000'000, 0},
                                           Display{"At144HzMissingFrames", 144, 1'000'000'000, 7},
                                           Display{"At60HzOnAMillisecondCounter", 60, 1000, 0},
                                           Display{"At144HzOnAMicrosecondCounter", 144, 1'000'000, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FrameClock, ALongFrameIsCutShortAndABackwardCounterIsNoTime) {
  FrameClock clock(1000, 5000);
  EXPECT_DOUBLE_EQ(clock.tick(7000), FrameClock::kMaxFrameDt);  // two seconds stalled
  EXPECT_DOUBLE_EQ(clock.tick(7016), 0.016);
  EXPECT_DOUBLE_EQ(clock.tick(7010), 0.0);
  EXPECT_DOUBLE_EQ(clock.tick(7010), 0.0);
  EXPECT_DOUBLE_EQ(FrameClock::frameSeconds(0, 100, 1000), FrameClock::kMaxFrameDt);
  EXPECT_DOUBLE_EQ(FrameClock::frameSeconds(0, 99, 1000), 0.099);
}

TEST(FrameClock, KeepsPrecisionLateInAnHoursLongRunOnANanosecondCounter) {
  const uint64_t hour = 3600ull * 1'000'000'000ull * 1000;  // a thousand hours in
  EXPECT_NEAR(FrameClock::frameSeconds(hour, hour + 16'666'667, 1'000'000'000), 0.016666667, 1e-12);
}

}  // namespace
