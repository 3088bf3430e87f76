#pragma once
// How the drawn character answers, for --stats: the share of running frames
// in which it did not move on screen, and the frames from a swipe's
// recognition to the first frame that shows its answer (a jump leaving the
// ground, a duck, a trip). Read after every frame, once it has been drawn.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/vec3.h"
#include "game/player/SwipeDirection.h"

class PlayerControler;

class MotionStats {
public:
  // Room for the swipes of a long session, so watching allocates nothing.
  static constexpr size_t kSwipesKept = 1 << 16;

  MotionStats();
  void frameDrawn(int64_t frame);

  int64_t runningFrames() const { return runningFrames_; }
  int64_t stillFrames() const { return stillFrames_; }
  // Frames from recognition to the first drawn answer, one per swipe that
  // the character answers at once (not queued, not a corner's turn).
  const std::vector<float>& swipeLatencies() const { return latencies_; }

private:
  // What the character was doing after a frame.
  struct Pose {
    engine::Vec3 drawn;
    bool inAir = false, falling = false, inJump = false, inDuck = false, inTrip = false, flying = false,
         running = false;
  };
  Pose read(const PlayerControler& player) const;
  void watchSwipe(const PlayerControler& player, int64_t frame, const Pose& before, const Pose& now);
  bool answered(const Pose& before, const Pose& now) const;

  bool havePrevious_ = false;
  Pose previous_;
  int64_t swipesSeen_ = 0;
  // The swipe waiting for its answer.
  bool waiting_ = false;
  SwipeDirection waitingFor_ = SwipeDirection::Null;
  int64_t recognisedAt_ = 0;
  int64_t runningFrames_ = 0, stillFrames_ = 0;
  std::vector<float> latencies_;
};
