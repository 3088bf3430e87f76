#pragma once
// The autopilot: plays the game through the same input a person uses (the
// tilt, one-finger swipes, and taps where the interface's buttons are, so a
// recording holds its presses as it holds a finger's). It
// looks ahead with line casts along the three lanes, which are offsets from
// the path as the tilt's are, for obstacles and gaps; steers round what a
// lane beside lets it pass, jumps and ducks the rest (queueing the next
// move while in the air, as the game allows), steers toward coins, jumps
// for gems when the way is clear, follows the tutorial's prompts, takes
// corners, sometimes revives, and now and then makes a mistake, so its runs
// end. Between runs it presses the start button. It decides after each
// frame; what it does is played out by the input from the next frame on, as
// a hand would.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/engine_service.h"
#include "engine/core/random_source.h"
#include "engine/math/vec3.h"
#include "engine/physics/line_cast_batch.h"
#include "lane_looks.h"
#include "track_view.h"

namespace engine {
class Engine;
class SceneObject;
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
    int corners = 0;    // corners turned
    std::string death;  // "crash", "capture", "corner", or "none" for a run cut short
    bool slip = false;  // it ended soon after one of the autopilot's deliberate mistakes
    // What ended the run: the kind of obstacle the character ran into (its
    // template's name, "Fall" for a gap, "Roadside_Enemy" for a ground
    // enemy, "Track_Door" for a door on the track), "DeadEnd" at a missed corner, "FlyingEnemy" at a capture;
    // empty when nothing was near.
    std::string killer;
  };

  Autopilot(engine::Engine& engine, uint64_t seed);

  void setEnabled(bool on);
  // Without its deliberate slips it plays as well as it can (a newcomer
  // who makes no mistakes).
  void setSlips(bool on) { slips_ = on; }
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
  std::string killerNear(engine::Vec3 at) const;
  void finishRun(const std::string& death);
  Run currentRun(const std::string& death) const;
  // Steering and moves.
  void chooseLane(PlayerControler& player);
  void reactToObstacles(PlayerControler& player);
  bool steerRound(const PlayerControler& player, const ObstacleScript& obstacle, float distance);
  void reactToGaps(PlayerControler& player);
  void takeCorner(PlayerControler& player);
  void reachForPickup(PlayerControler& player);
  void followPrompts(PlayerControler& player);
  void fireGauge();
  // What lies ahead in the lane at `offset` from the path: the distance to
  // the nearest obstacle and the obstacle (null for none within reach).
  using Ahead = LaneLooks::Ahead;
  Ahead ahead(const PlayerControler& player, float offset) const;
  // The same looked for only up to `reach` (less than the whole look
  // ahead): what is nearer is found as the whole look finds it, and
  // anything else comes out at `reach` or farther, which is all a question
  // like "clear for 150?" needs.
  Ahead aheadWithin(const PlayerControler& player, float offset, float reach) const;
  Ahead castAhead(const PlayerControler& player, float offset, float reach) const;
  float obstacleSight(const PlayerControler& player) const;
  // Whether a jump from here lands clear: nothing in the lane over its
  // length and ground where it comes down.
  bool jumpIsClear(const PlayerControler& player) const;
  float jumpLength(const PlayerControler& player) const;
  // How far on the character comes down, when it is in the air.
  float landingDistance(const PlayerControler& player) const;
  float nearestCornerPivot(const PlayerControler& player) const;
  float coinLaneAhead() const;
  std::optional<float> enemyAhead(const PlayerControler& player) const;
  // The character's offset from the path, placed once a frame: nothing
  // moves while the autopilot decides.
  float offsetNow() const { return offsetNow_; }
  void tiltToward(const PlayerControler& player, float offset);
  bool swipe(int motion);  // false while another gesture is still playing
  bool pressButtonBoundTo(const std::string& binding);
  bool tap(engine::SceneObject* button);
  bool chance(float p);   // a coin flip of the autopilot's own
  bool mistake(float p);  // a deliberate slip, now and then; remembered for the report

  engine::Engine& engine_;
  engine::InputSystem& input_;
  engine::UiSystem& ui_;
  engine::RandomSource random_;
  bool enabled_ = false;
  Phase phase_ = Phase::BetweenRuns;
  int runs_ = 0;
  int waitFrames_ = 0;    // pause before pressing a button, as a person would
  int adWaitFrames_ = 0;  // the same before closing an advertisement
  float lane_ = 0.0f;     // the offset being steered to
  TrackView view_;
  float offsetNow_ = 0.0f;
  mutable LaneLooks looks_;                       // this frame's lanes already cast
  mutable engine::LineCastBatch laneColliders_;   // the obstacles along the lane being cast
  mutable engine::LineCastBatch probeColliders_;  // the ground under the gap probes, the enemies ahead
  // What was already reacted to, and where it stood (pooled obstacles come
  // back, further on); a corner and an obstacle are remembered apart.
  const void* cornerDecided_ = nullptr;
  float cornerX_ = 0.0f;
  const void* obstacleDecided_ = nullptr;
  float obstacleX_ = 0.0f;
  int promptFrames_ = 0;       // how long a prompt has been on screen
  double lastMistake_ = -1e9;  // game time of the last slip
  bool deathAfterSlip_ = false;
  bool slips_ = true;
  int corners_ = 0;       // corners turned this run
  bool turning_ = false;  // a corner was turning at the last frame
  bool revived_ = false;
  std::string deathCause_;
  std::string killer_;
  std::function<void(const Run&)> listener_;
};
