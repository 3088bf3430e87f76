#include "motion_stats.h"

#include "engine/core/game_time.h"
#include "engine/core/transform.h"
#include "engine/math/vector_ops.h"
#include "game/camera/CameraController1.h"
#include "game/core/GameController.h"
#include "game/player/PlayerControler.h"
#include "game/player/SwipeControls.h"

namespace {

// A drawn root that moved less than this (units) stood still on screen.
constexpr float kStill = 1e-4f;
// A swipe unanswered for this long was swallowed (a death, a pause).
constexpr int64_t kGiveUp = 30;

}  // namespace

MotionStats::MotionStats() { latencies_.reserve(kSwipesKept); }

MotionStats::Pose MotionStats::read(const PlayerControler& player) const {
  Pose p;
  p.drawn = player.tPlayer->drawnPosition();
  p.inAir = player.isInAir();
  p.inJump = player.bInJump;
  p.falling = player.bInAir && !player.bInJump;
  p.inDuck = player.bInDuck;
  p.inTrip = player.bInTrip;
  p.flying = player._IsFly;
  const GameController* game = player._GameController;
  const bool pursuit = player._cameraController && player._cameraController->_isTargetPursuit;
  // A corner's turn steps hold the character still while the piece turns.
  p.running = game && game->_GameState._GameActive && !game->_GameState._IsDie && player._Active && !player._IsStafe &&
              !pursuit && engine::Time::timeScale() > 0.0f;
  return p;
}

void MotionStats::frameDrawn(int64_t frame) {
  const PlayerControler* player = PlayerControler::instance;
  if (!player || !player->tPlayer) {
    havePrevious_ = waiting_ = false;
    return;
  }
  const Pose now = read(*player);
  if (havePrevious_ && now.running && previous_.running) {
    ++runningFrames_;
    if (engine::length(now.drawn - previous_.drawn) < kStill) ++stillFrames_;
  }
  if (havePrevious_) watchSwipe(*player, frame, previous_, now);
  previous_ = now;
  havePrevious_ = true;
}

void MotionStats::watchSwipe(const PlayerControler& player, int64_t frame, const Pose& before, const Pose& now) {
  if (waiting_ && answered(before, now)) {
    if (latencies_.size() < kSwipesKept) latencies_.push_back(static_cast<float>(frame - recognisedAt_));
    waiting_ = false;
  }
  if (waiting_ && (frame - recognisedAt_ > kGiveUp || !now.running)) waiting_ = false;
  const SwipeControls* swipes = player.swipeLogic;
  if (!swipes || swipes->recognisedCount() == swipesSeen_) return;
  swipesSeen_ = swipes->recognisedCount();
  // Only a swipe the character answers at once is timed: a jump from the
  // ground, a duck on the ground, a stumble outside a corner's window.
  const SwipeDirection d = swipes->lastRecognised();
  bool atOnce = before.running && !before.flying;
  // A jump swiped as the ground ran out waits for the landing.
  if (d == SwipeDirection::Jump) atOnce = atOnce && !before.inAir && !now.falling;
  if (d == SwipeDirection::Duck) atOnce = atOnce && !before.inAir && !before.inDuck;
  if (d == SwipeDirection::Left || d == SwipeDirection::Right)
    atOnce = atOnce && !player._CheckTurn && !player._IsEvict && !before.inTrip;
  waiting_ = atOnce;
  waitingFor_ = d;
  recognisedAt_ = frame;
  if (waiting_ && answered(before, now)) {
    if (latencies_.size() < kSwipesKept) latencies_.push_back(0.0f);
    waiting_ = false;
  }
}

// The first drawn sign of the answer: the root rising into a jump, the duck
// or the trip begun.
bool MotionStats::answered(const Pose& before, const Pose& now) const {
  switch (waitingFor_) {
    case SwipeDirection::Jump: return now.inJump && now.drawn.y > before.drawn.y + kStill;
    case SwipeDirection::Duck: return now.inDuck;
    case SwipeDirection::Left:
    case SwipeDirection::Right: return now.inTrip;
    case SwipeDirection::Null: return false;
  }
  return false;
}
