#pragma once
// The clocks of one engine. Game time is scaled (pausing sets the scale to 0);
// unscaled time always runs. Inside a physics step the frame time reads as the
// fixed step and the game time as the step's own time, so the step's rules can
// use Time::deltaTime() like a frame's.
#include <cstdint>

namespace engine {

class GameTime {
public:
  static constexpr double kFixedStep = 0.02;
  // Waits and steps compare with this tolerance: ten additions of 0.1 give
  // 0.9999999, and a one-second wait must not fire a frame late.
  static constexpr double kEpsilon = 1e-6;

  // Starts a frame of `unscaledDt` seconds: advances both clocks.
  void beginFrame(double unscaledDt);
  // True while another fixed step is due; advances the step clock when it is.
  bool nextFixedStep();
  void endFixedSteps() { inFixedStep_ = false; }

  double time() const { return inFixedStep_ ? fixedTime() : time_; }
  double unscaledTime() const { return unscaledTime_; }
  double deltaTime() const { return inFixedStep_ ? kFixedStep : dt_; }
  double unscaledDeltaTime() const { return unscaledDt_; }
  double fixedTime() const { return static_cast<double>(fixedSteps_) * kFixedStep; }
  double frameTime() const { return time_; }
  int64_t frameCount() const { return frames_; }
  int64_t fixedStepCount() const { return fixedSteps_; }
  bool inFixedStep() const { return inFixedStep_; }
  // How far game time has run past the last fixed step, in steps (0 to 1).
  double stepBlend() const { return (time_ - fixedTime()) / kFixedStep; }

  double timeScale() const { return scale_; }
  void setTimeScale(double scale) { scale_ = scale < 0 ? 0 : scale; }

private:
  double time_ = 0, unscaledTime_ = 0, dt_ = 0, unscaledDt_ = 0, scale_ = 1;
  int64_t frames_ = 0, fixedSteps_ = 0;
  bool inFixedStep_ = false;
};

// Static facade over the current engine's clocks, in floats as the game uses them.
class Time {
public:
  static void bind(GameTime* clock);
  static GameTime& current();
  static float time() { return static_cast<float>(current().time()); }
  static float deltaTime() { return static_cast<float>(current().deltaTime()); }
  static float unscaledDeltaTime() { return static_cast<float>(current().unscaledDeltaTime()); }
  static float fixedDeltaTime() { return static_cast<float>(GameTime::kFixedStep); }
  static float timeScale() { return static_cast<float>(current().timeScale()); }
  static void setTimeScale(float scale) { current().setTimeScale(scale); }
  static int64_t frameCount() { return current().frameCount(); }

  struct TimeOfDay {
    int hour, minute, second;
  };
  // The local wall-clock time (the element placement seeds from it).
  static TimeOfDay localTimeOfDay();
  struct Date {
    int year, month, day;
  };
  // The local calendar date (the leaderboard dates its runs with it).
  static Date localDate();
};

}  // namespace engine
