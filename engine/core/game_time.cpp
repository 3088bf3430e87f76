#include "engine/core/game_time.h"

#include <ctime>

namespace engine {

namespace {
GameTime* bound = nullptr;
}

void GameTime::beginFrame(double unscaledDt) {
  if (unscaledDt < 0) unscaledDt = 0;
  unscaledDt_ = unscaledDt;
  unscaledTime_ += unscaledDt;
  dt_ = unscaledDt * scale_;
  time_ += dt_;
  ++frames_;
}

bool GameTime::nextFixedStep() {
  // Steps are counted, not accumulated, so the step clock never drifts from
  // the frame clock however many frames have passed.
  const double due = static_cast<double>(fixedSteps_ + 1) * kFixedStep;
  if (due > time_ + kEpsilon) {
    inFixedStep_ = false;
    return false;
  }
  ++fixedSteps_;
  inFixedStep_ = true;
  return true;
}

void Time::bind(GameTime* clock) { bound = clock; }

GameTime& Time::current() {
  static GameTime fallback;
  return bound ? *bound : fallback;
}

Time::TimeOfDay Time::localTimeOfDay() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_hour, local.tm_min, local.tm_sec};
}

Time::Date Time::localDate() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace engine
