/*
 * left_ is the whole state: above 0 it counts, and Begin, Cancel and update each follow a change
 * to it with refresh, so the label agrees.
 */
#include "game/ui/ResumeCountdown.h"

#include <cmath>
#include <string>

#include "engine/core/game_time.h"
#include "engine/core/scene_object.h"
#include "engine/ui/label.h"
#include "game/core/GameController.h"

void ResumeCountdown::awake() { instance = this; }

void ResumeCountdown::start() { refresh(); }

void ResumeCountdown::onDestroy() {
  if (instance == this) instance = nullptr;
}

void ResumeCountdown::Begin() {
  left_ = kSeconds;
  refresh();
}

void ResumeCountdown::Cancel() {
  left_ = 0.0f;
  refresh();
}

// Rounding up shows 3 at 2.4 seconds left; the small subtraction makes 2.00005 show 2, not 3.
int ResumeCountdown::shownNumber() const { return isCounting() ? static_cast<int>(std::ceil(left_ - 1e-4f)) : 0; }

void ResumeCountdown::update() {
  if (!isCounting()) return;
  left_ -= engine::Time::unscaledDeltaTime();
  if (left_ > 1e-4f) {
    refresh();
    return;
  }
  // Zeroed before PauseGame is called, so the controller finds the countdown already over.
  left_ = 0.0f;
  refresh();
  if (GameController::instance) GameController::instance->PauseGame();  // paused: this resumes
}

void ResumeCountdown::refresh() {
  if (!_lbCount) return;
  _lbCount->object().setActive(isCounting());
  if (isCounting()) _lbCount->text = std::to_string(shownNumber());
}
