#pragma once
// A component that reads the pointer the way the character's swipe
// recogniser does: it follows a press, and takes the movement for a swipe
// in the first frame it is longer than a fifteenth of the screen width,
// classified by its slope (exact diagonals are no swipe). The tests use it
// to check that the swipes the engine plays are ones the game accepts, in
// the frame they are meant to be.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_time.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"

namespace input_test {

enum class Seen { Null, Duck, Jump, Right, Left };

struct Recognised {
  int64_t frame;  // 0 for the first frame of the run
  Seen direction;
  friend bool operator==(const Recognised&, const Recognised&) = default;
};

class SwipeProbe : public engine::Component {
public:
  std::vector<Recognised> seen;

  void update() override {
    using engine::Input;
    if (!tracking_ && Input::getMouseButtonDown(0)) {
      initial_ = Input::mousePosition();
      tracking_ = true;
    }
    if (tracking_) {
      const Seen d = classify(Input::mousePosition() - initial_);
      if (d != Seen::Null) {
        seen.push_back({engine::Time::frameCount() - 1, d});
        tracking_ = false;
      }
    }
    // A press lifted short of a swipe gives nothing; the next starts afresh.
    if (tracking_ && Input::getMouseButtonUp(0)) tracking_ = false;
  }

  static Seen classify(engine::Vec2 d) {
    const float dx = d.x, dy = d.y, s = dy / dx;
    if (engine::length(d) <= static_cast<float>(engine::Screen::width()) / 15.0f) return Seen::Null;
    if ((dx >= 0 && dy > 0 && s > 1) || (dx <= 0 && dy > 0 && s < -1)) return Seen::Jump;
    if (dx > 0 && ((dy >= 0 && 0 <= s && s < 1) || (dy <= 0 && -1 < s && s <= 0))) return Seen::Right;
    if (dx < 0 && ((dy >= 0 && -1 < s && s <= 0) || (dy <= 0 && 0 <= s && s < 1))) return Seen::Left;
    if ((dx >= 0 && dy < 0 && s < -1) || (dx <= 0 && dy < 0 && s > 1)) return Seen::Duck;
    return Seen::Null;
  }

private:
  bool tracking_ = false;
  engine::Vec2 initial_;
};

}  // namespace input_test
