#pragma once
// 3, 2, 1 before a paused run moves again, so the player has the character
// in hand when it does. It counts unscaled time (the game stands still at
// time scale 0 meanwhile) and then lets the game controller resume.
#include "engine/core/component.h"

namespace engine {
class Label;
}

class ResumeCountdown : public engine::Component {
public:
  static inline ResumeCountdown* instance = nullptr;
  static constexpr float kSeconds = 3.0f;

  engine::Label* _lbCount = nullptr;  // on an object of its own, shown while counting

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

  void Begin();
  // The countdown stops without resuming (paused again, the run left).
  void Cancel();
  bool isCounting() const { return left_ > 0.0f; }
  // The number on screen: 3, 2 or 1; 0 when not counting.
  int shownNumber() const;

private:
  void refresh();
  float left_ = 0.0f;
};
