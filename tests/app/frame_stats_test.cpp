#include "frame_stats.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "autopilot.h"
#include "engine/platform/engine.h"
#include "real_game_scene.h"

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

// The game itself, played by the autopilot run after run with the counter
// watching: once a run has been going for a second, no frame may take a
// heap block, neither through operator new nor inside the physics library.
// Where it fails, RUNNER_ALLOCATION_TRACE=FILE records the blocks' stacks.
class SteadyPlay : public scene_test::RealGameScene {
protected:
  void addServices(engine::Engine& e) override {
    autopilot_ = &e.addService(std::make_unique<Autopilot>(e, 3));
    stats_.attach(e, false);
  }
  Autopilot* autopilot_ = nullptr;
  FrameStats stats_;
};

TEST_F(SteadyPlay, TakesNoHeapBlocksOverSeveralRuns) {
  if (FrameStats::allocationCount() < 0) GTEST_SKIP() << "allocations are not counted in this build";
  load();
  int runs = 0;
  autopilot_->onRunEnded([&runs](const Autopilot::Run&) { ++runs; });
  autopilot_->setEnabled(true);
  // Runs that end and start again, with the deaths, revivals and restarts
  // between them; ten minutes at most.
  for (int s = 0; s < 600 && runs < 3; ++s) seconds(1);
  ASSERT_GE(runs, 2) << "the autopilot plays more than one run";
  const std::string line = stats_.json();
  EXPECT_EQ(valueAfter(line, "\"steady_blocks\":"), 0) << line;
  EXPECT_EQ(valueAfter(line, "\"physics_steady_blocks\":"), 0) << line;
}

}  // namespace
