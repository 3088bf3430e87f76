#include "engine/render/render_scale.h"

#include <algorithm>
#include <cmath>

#include "engine/core/value_text.h"

namespace engine {

namespace {

// Slower than the target by a tenth for two windows in a row: step down.
constexpr double kSlowFactor = 1.1;
constexpr int kSlowWindows = 2;
// The next finer step, guessed at as costing its share of pixels more, still
// well inside the target for three windows in a row: step up. Taking the
// whole frame as pixels overrates the cost, which errs towards staying.
constexpr double kAmpleFactor = 0.85;
constexpr int kAmpleWindows = 3;
// Windows waited after a step down before trying finer again; doubled each
// time a step up had to be taken back, up to about half a minute.
constexpr int kFirstHold = 2;
constexpr int kLongestHold = 32;
// At the coarsest step frames must take at most this share of what they
// took at full resolution, or it goes back to full resolution and stays
// there for about a minute before trying again.
constexpr double kPaysFactor = 0.85;
constexpr int kFutileStay = 64;
// A step up that held this many windows without slowing was right: a later
// slow spell (a busier stretch of the game) starts the holds afresh.
constexpr int kSettledWindows = 8;

const char* const kStepTexts[] = {"1", "0.85", "0.7", "0.5"};
static_assert(std::size(kStepTexts) == RenderScale::kSteps.size());

}  // namespace

std::string RenderScale::settingText(int setting) {
  if (setting < 0 || setting > kLastStep) return "auto";
  return kStepTexts[setting];
}

std::optional<int> RenderScale::parseSetting(std::string_view text) {
  if (text == "auto") return kAuto;
  const std::optional<double> v = ValueText::parseFloat(text);
  if (!v) return std::nullopt;
  for (int i = 0; i <= kLastStep; ++i)
    if (std::abs(*v - kSteps[static_cast<size_t>(i)]) < 1e-3) return i;
  return std::nullopt;
}

RenderScale::Size RenderScale::sizeAt(float factor, int width, int height) {
  return {std::max(1, static_cast<int>(std::lround(width * factor))),
          std::max(1, static_cast<int>(std::lround(height * factor)))};
}

int RenderScale::nextSetting(int setting) { return setting >= kLastStep ? kAuto : setting + 1; }

void RenderScale::setSetting(int setting) {
  setting_ = std::clamp(setting, kAuto, kLastStep);
  if (setting_ != kAuto) step_ = setting_;
  filled_ = slowWindows_ = ampleWindows_ = holdWindows_ = settledWindows_ = stayWindows_ = 0;
  backoff_ = kFirstHold;
  lastWasUp_ = false;
}

bool RenderScale::frameTook(double seconds) {
  if (setting_ != kAuto) return false;
  window_[static_cast<size_t>(filled_++)] = seconds;
  if (filled_ < kWindowFrames) return false;
  filled_ = 0;
  return judge(median());
}

double RenderScale::median() {
  auto middle = window_.begin() + kWindowFrames / 2;
  std::nth_element(window_.begin(), middle, window_.end());
  return *middle;
}

bool RenderScale::judge(double median) {
  slowWindows_ = median > targetSeconds_ * kSlowFactor ? slowWindows_ + 1 : 0;
  settledWindows_ = slowWindows_ == 0 ? settledWindows_ + 1 : 0;
  if (settledWindows_ >= kSettledWindows) lastWasUp_ = false;
  if (stayWindows_ > 0) --stayWindows_;
  if (slowWindows_ >= kSlowWindows && stayWindows_ == 0) {
    if (step_ < kLastStep) {
      if (step_ == 0) fullMedian_ = median;
      change(step_ + 1, true);
      return true;
    }
    // The coarsest step is hardly faster than the full picture: the frames
    // are slow for something else (the game, a busy machine), and a coarser
    // picture would cost the player sharpness for nothing.
    if (median > fullMedian_ * kPaysFactor) {
      change(0, false);
      lastWasUp_ = false;
      stayWindows_ = kFutileStay;
      return true;
    }
  }
  if (holdWindows_ > 0) {
    --holdWindows_;
    return false;
  }
  if (step_ == 0) return false;
  const double finer = kSteps[static_cast<size_t>(step_ - 1)] / kSteps[static_cast<size_t>(step_)];
  ampleWindows_ = median * finer * finer < targetSeconds_ * kAmpleFactor ? ampleWindows_ + 1 : 0;
  if (ampleWindows_ < kAmpleWindows) return false;
  change(step_ - 1, false);
  return true;
}

void RenderScale::change(int step, bool down) {
  step_ = step;
  slowWindows_ = ampleWindows_ = settledWindows_ = 0;
  if (down) {
    backoff_ = lastWasUp_ ? std::min(backoff_ * 2, kLongestHold) : kFirstHold;
    holdWindows_ = backoff_;
  }
  lastWasUp_ = !down;
}

}  // namespace engine
