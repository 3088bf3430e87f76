#include "frame_stats.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/platform/engine.h"

namespace {

constexpr int kPerFrame = 50;
// Kept where the compiler cannot see their end, so it makes every allocation.
int* kept[kPerFrame];

// The number after `key` in the stats line.
double valueAfter(const std::string& line, const std::string& key) {
  const size_t at = line.find(key);
  return at == std::string::npos ? -1 : std::stod(line.substr(at + key.size()));
}

// The reproducer: a run longer than the sampled hour divided every frame's
// allocations by the sampled frames only (ten times too many for a 10 h run).
TEST(FrameStats, AllocationsAreCountedPerFrameOverEveryFrame) {
  if (FrameStats::allocationCount() < 0) GTEST_SKIP() << "allocations are not counted in this build";
  engine::EngineOptions options;
  options.memoryStore = true;
  engine::Engine engine(options);
  FrameStats stats(10);  // ten sampled frames, thirty played
  stats.attach(engine, false);
  constexpr int kFrames = 30;
  for (int f = 0; f < kFrames; ++f) {
    for (int i = 0; i < kPerFrame; ++i) kept[i] = new int(i);
    for (int i = 0; i < kPerFrame; ++i) delete kept[i];
    engine.frame(1.0 / 60);
  }
  const std::string line = stats.json();
  EXPECT_EQ(valueAfter(line, "\"frames\":"), kFrames) << line;
  const double mean = valueAfter(line, "\"mean\":");
  EXPECT_GE(mean, kPerFrame) << line;
  EXPECT_LT(mean, 1.5 * kPerFrame) << line;
}

}  // namespace
