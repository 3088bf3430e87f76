#pragma once
// A short line over the game for a few seconds: what a button could not do
// here ("the web page cannot be opened on this device"), said where the
// player looks instead of only in the log. Counts unscaled time, so it also
// fades on a paused game or the game-over panel.
//
// It also says when the device turns out to give no tilt, and that a
// sideways drag steers instead (engine/input/tilt_status.h): a phone tilted
// to no effect looks broken.
#include <cstdint>
#include <string>

#include "engine/core/component.h"

namespace engine {
class Label;
}

class ScreenNotice : public engine::Component {
public:
  static inline ScreenNotice* instance = nullptr;
  static constexpr float kShownSeconds = 2.5f;

  engine::Label* _lbNotice = nullptr;  // on an object of its own, hidden until needed

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

  void Show(const std::string& text);
  // Through the scene's notice when there is one; the log always hears it.
  static void Say(const std::string& text);
  // Says how to steer where there is no tilt; nothing where there is.
  static void SayHowToSteer();

  bool isShowing() const { return left_ > 0.0f; }

private:
  void setShown(bool on);
  float left_ = 0.0f;
  uint64_t tiltRevision_ = 0;  // the steering last told
};
