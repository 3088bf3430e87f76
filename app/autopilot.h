#pragma once
// The autopilot: plays the game through the same input a person uses (the
// tilt and one-finger swipes, and presses on the interface's buttons). It
// looks ahead with line casts along the three lanes for obstacles and gaps,
// steers toward coins, jumps, ducks, takes corners, sometimes revives, and
// now and then makes a mistake, so its runs end. Between runs it presses
// the start button. It decides after each frame; what it does is played
// out by the input from the next frame on, as a hand would.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/engine_service.h"
#include "engine/core/random_source.h"
#include "engine/math/vec3.h"

namespace engine {
class Engine;
class InputSystem;
class UiSystem;
}  // namespace engine

class ObstacleScript;
class PlayerControler;

class Autopilot : public engine::EngineService {
public:
  // One finished run, as the runner prints it.
  struct Run {
    int number = 0;
    int64_t distance = 0, score = 0, coins = 0, gems = 0, bonuses = 0;
    std::string death;  // "crash", "capture", "corner", or "none" for a run cut short
  };

  Autopilot(engine::Engine& engine, uint64_t seed);

  void setEnabled(bool on);
  bool enabled() const { return enabled_; }
  // Called with every run that ends while the autopilot plays.
  void onRunEnded(std::function<void(const Run&)> listener) { listener_ = std::move(listener); }
  // The run in progress, as if it ended now (death "none"); false when none is.
  bool runInProgress(Run* out) const;

  void endFrame(double unscaledDt) override;

private:
  enum class Phase { BetweenRuns, Running, Dying };

  bool closeAdvertisement();  // true while one is up
  void betweenRuns();
  void running(PlayerControler& player);
  void noticeDeath(PlayerControler& player);
  void finishRun(const std::string& death);
  Run currentRun(const std::string& death) const;
  // Steering.
  void chooseLane(PlayerControler& player, engine::Vec3 root);
  void reactToObstacles(PlayerControler& player, engine::Vec3 root);
  void reactToGaps(PlayerControler& player, engine::Vec3 root);
  void takeCorner(PlayerControler& player);
  void reachForPickup(PlayerControler& player, engine::Vec3 root);
  void fireGauge();
  // What lies ahead in a lane: the distance to the nearest obstacle and the
  // obstacle (null for none within reach).
  struct Ahead {
    float distance = 1e9f;
    const ObstacleScript* obstacle = nullptr;
  };
  Ahead ahead(const PlayerControler& player, engine::Vec3 root, float z) const;
  float coinLaneAhead(engine::Vec3 root) const;
  void tiltToward(const PlayerControler& player, float z);
  bool swipe(int motion);  // false while another gesture is still playing
  bool pressButtonBoundTo(const std::string& binding);
  bool slip(float chance);  // a mistake, now and then

  engine::Engine& engine_;
  engine::InputSystem& input_;
  engine::UiSystem& ui_;
  engine::RandomSource random_;
  bool enabled_ = false;
  Phase phase_ = Phase::BetweenRuns;
  int runs_ = 0;
  int waitFrames_ = 0;           // pause before pressing a button, as a person would
  int adWaitFrames_ = 0;         // the same before closing an advertisement
  float lane_ = 0.0f;            // the lane being steered to
  const void* decided_ = nullptr;  // the obstacle or corner already reacted to
  float decidedX_ = 0.0f;          // and where it stood (pooled ones come back)
  bool revived_ = false;
  std::string deathCause_;
  std::function<void(const Run&)> listener_;
};
