#pragma once
// What the autopilot has seen along lanes in the frame it is deciding in.
// Nothing moves while it decides, so a lane looked along once answers every
// later question about it that does not need a longer look; a look that
// stopped short answers only questions within its reach.
#include <array>
#include <cstddef>

class ObstacleScript;

class LaneLooks {
public:
  // The nearest obstacle seen along a lane, and how far it is (far away and
  // null for none).
  struct Ahead {
    float distance = 1e9f;
    const ObstacleScript* obstacle = nullptr;
  };

  // A new frame: everything may have moved since.
  void forget() { count_ = 0; }
  // What a look along the lane at `offset`, as far as `reach` or farther,
  // saw; null when there was none.
  const Ahead* find(float offset, float reach) const;
  // A look taken, in place of a shorter one along the same lane. Beyond the
  // room (more lanes than the three and the character's own) it is not kept.
  void remember(float offset, float reach, const Ahead& seen);

private:
  struct Look {
    float offset = 0.0f, reach = 0.0f;
    Ahead seen;
  };
  std::array<Look, 6> looks_{};
  std::size_t count_ = 0;
};
