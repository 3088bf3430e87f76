// The render scale: its setting as the store keeps it, and auto's steps,
// fed frame times the way the window loop does.
#include <gtest/gtest.h>

#include "engine/render/render_scale.h"

namespace render_test {
namespace {

using engine::RenderScale;

constexpr double kTarget = 1.0 / 60.0;

// Feeds `windows` windows of frames taking `seconds` each; the steps taken.
std::vector<int> feed(RenderScale& scale, double seconds, int windows) {
  std::vector<int> steps;
  for (int i = 0; i < windows * RenderScale::kWindowFrames; ++i)
    if (scale.frameTook(seconds)) steps.push_back(scale.step());
  return steps;
}

TEST(RenderScaleSetting, ReadsBackWhatItWritesAndRefusesTheRest) {
  for (int setting = RenderScale::kAuto; setting <= RenderScale::kLastStep; ++setting)
    EXPECT_EQ(RenderScale::parseSetting(RenderScale::settingText(setting)), setting);
  EXPECT_EQ(RenderScale::parseSetting("0.70"), 2);
  for (const char* bad : {"", "0.6", "2", "Auto", "half", "nan"})
    EXPECT_EQ(RenderScale::parseSetting(bad), std::nullopt) << bad;
}

TEST(RenderScaleSetting, TheKeyStepsThroughEverySettingAndBackToAuto) {
  int setting = RenderScale::kAuto;
  std::vector<std::string> seen;
  for (int i = 0; i < 6; ++i) {
    setting = RenderScale::nextSetting(setting);
    seen.push_back(RenderScale::settingText(setting));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"1", "0.85", "0.7", "0.5", "auto", "1"}));
}

TEST(RenderScaleSetting, AFixedStepIgnoresTheFrameTimes) {
  RenderScale scale;
  scale.setSetting(2);
  EXPECT_FLOAT_EQ(scale.factor(), 0.7f);
  EXPECT_TRUE(feed(scale, 3 * kTarget, 10).empty());
  EXPECT_TRUE(feed(scale, 0.1 * kTarget, 10).empty());
  EXPECT_EQ(scale.step(), 2);
}

class RenderScaleAuto : public ::testing::Test {
protected:
  void SetUp() override { scale_.setSetting(RenderScale::kAuto); }
  RenderScale scale_;
};

// Frames whose cost is the picture's pixels: 50 ms at full resolution.
TEST_F(RenderScaleAuto, SlowFramesStepItDownOneStepAtATimeUntilTheyAreFastEnough) {
  std::vector<int> steps;
  for (int w = 0; w < 12; ++w) {
    const double f = scale_.factor();
    const std::vector<int> taken = feed(scale_, 0.05 * f * f, 1);
    steps.insert(steps.end(), taken.begin(), taken.end());
    if (w == 0) {
      EXPECT_TRUE(steps.empty()) << "one slow window is not yet a slow spell";
    }
  }
  EXPECT_EQ(steps, (std::vector<int>{1, 2, 3}));
  EXPECT_FLOAT_EQ(scale_.factor(), 0.5f);
}

TEST_F(RenderScaleAuto, HitchesAndFramesAtTheTargetLeaveItAlone) {
  // A third of every window is very slow: the median is still on time.
  std::vector<int> steps;
  for (int i = 0; i < 20 * RenderScale::kWindowFrames; ++i)
    if (scale_.frameTook(i % 3 == 0 ? 0.2 : kTarget)) steps.push_back(scale_.step());
  EXPECT_TRUE(steps.empty());
  EXPECT_EQ(scale_.step(), 0);
}

TEST_F(RenderScaleAuto, AmpleHeadroomStepsBackUpAfterAHold) {
  feed(scale_, 1.0 / 30, 4);
  ASSERT_EQ(scale_.step(), 2);
  // 0.7 -> 0.85 would cost about 1.47 times as much: 6 ms frames leave room.
  const std::vector<int> up = feed(scale_, 0.006, 12);
  EXPECT_EQ(up, (std::vector<int>{1, 0}));
}

TEST_F(RenderScaleAuto, HeadroomTooSmallForTheFinerStepKeepsTheStep) {
  feed(scale_, 1.0 / 30, 2);
  ASSERT_EQ(scale_.step(), 1);
  // 12 ms at 0.85 would be about 16.6 ms at 1: no room left over.
  EXPECT_TRUE(feed(scale_, 0.012, 40).empty());
}

// Frames as slow at the coarsest step as at full resolution: the picture's
// size is not what makes them slow, so it goes back to full and stays.
TEST_F(RenderScaleAuto, StepsThatDoNotPayAreTakenBackToFullResolution) {
  EXPECT_EQ(feed(scale_, 1.0 / 40, 8), (std::vector<int>{1, 2, 3, 0}));
  EXPECT_TRUE(feed(scale_, 1.0 / 40, 40).empty()) << "it tried the coarse steps again at once";
  EXPECT_EQ(scale_.step(), 0);
}

TEST_F(RenderScaleAuto, TheCoarsestStepStaysWhenItIsClearlyFaster) {
  feed(scale_, 1.0 / 30, 4);
  ASSERT_EQ(scale_.step(), 2);
  // Still short of 60 a second at the coarsest, but a third faster than at full.
  EXPECT_EQ(feed(scale_, 1.0 / 45, 40), std::vector<int>{3});
}

// A machine on the edge of a step: fast enough at 0.85, too slow at 1. Each
// try at 1 that has to be taken back waits longer before the next.
TEST_F(RenderScaleAuto, AMachineOnTheEdgeTriesTheFinerStepLessAndLessOften) {
  std::vector<int> windowsAtCoarse;
  int run = 0;
  for (int w = 0; w < 200; ++w) {
    const double frame = scale_.step() == 0 ? 1.0 / 45 : 0.009;
    ++run;
    if (feed(scale_, frame, 1).empty() || scale_.step() != 0) continue;
    windowsAtCoarse.push_back(run);  // just stepped up: how long it stayed down
    run = 0;
  }
  ASSERT_GE(windowsAtCoarse.size(), 3u);
  for (size_t i = 2; i < windowsAtCoarse.size(); ++i) EXPECT_GE(windowsAtCoarse[i], windowsAtCoarse[i - 1]);
  EXPECT_GT(windowsAtCoarse.back(), 2 * windowsAtCoarse.front());
  EXPECT_LE(windowsAtCoarse.size(), 8u) << "it kept swinging between the two steps";
}

}  // namespace
}  // namespace render_test
