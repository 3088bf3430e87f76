#include "game/ui/ScreenNotice.h"

#include "engine/core/debug.h"
#include "engine/core/game_time.h"
#include "engine/core/scene_object.h"
#include "engine/input/tilt_status.h"
#include "engine/ui/label.h"
#include "game/core/GameController.h"

void ScreenNotice::awake() { instance = this; }

void ScreenNotice::start() { setShown(false); }

void ScreenNotice::onDestroy() {
  if (instance == this) instance = nullptr;
}

void ScreenNotice::Show(const std::string& text) {
  if (!_lbNotice) return;
  _lbNotice->text = text;
  left_ = kShownSeconds;
  setShown(true);
}

void ScreenNotice::Say(const std::string& text) {
  engine::Debug::log(text);
  if (instance) instance->Show(text);
}

void ScreenNotice::SayHowToSteer() {
  using engine::TiltStatus;
  if (TiltStatus::steering() != TiltStatus::Steering::Drag) return;
  Say("No tilt: " + TiltStatus::why() + ". Hold a finger, then drag sideways to steer");
}

void ScreenNotice::update() {
  // The steering found out since the last frame, said once. In a run the
  // item panel covers this line at first; the run says it after the panel
  // (GameController::waitPlayPanelItem).
  if (tiltRevision_ != engine::TiltStatus::revision()) {
    tiltRevision_ = engine::TiltStatus::revision();
    const GameController* game = GameController::instance;
    if (!game || !game->_GameState._GameActive) SayHowToSteer();
  }
  if (left_ <= 0.0f) return;
  left_ -= engine::Time::unscaledDeltaTime();
  if (left_ <= 0.0f) setShown(false);
}

void ScreenNotice::setShown(bool on) {
  if (_lbNotice) _lbNotice->object().setActive(on);
}
