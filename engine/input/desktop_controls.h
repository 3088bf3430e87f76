#pragma once
// Playing on a desktop: the keyboard and a gamepad stand in for the phone.
// The window translates its platform's key and button codes into ControlKey
// and PadButton and hands them here; nothing in this file knows the
// platform.
//
//   A / D, left stick sideways       tilt the phone left / right (held)
//   W / S, left stick up / down      tilt its top away / toward the player
//   arrow keys, D-pad                a swipe in that direction
//   space, the pad's south button    a double tap (fires the power-up)
//
// The arrow keys swipe rather than tilt because the game needs four swipes
// besides the tilt: turning at a corner is a sideways swipe.
//
// A swipe is played through the pointer over frames, exactly as the console's
// `swipe` plays it; the tilt becomes an accelerometer reading, sent when it
// changes.
#include <array>
#include <cstdint>

#include "engine/input/scripted_input.h"

namespace engine {

class InputSystem;

enum class ControlKey : uint8_t { Left, Right, Up, Down, W, A, S, D, Space };
enum class PadButton : uint8_t { DPadUp, DPadDown, DPadLeft, DPadRight, South };

enum class ControlAction : uint8_t {
  None,
  TiltLeft,
  TiltRight,
  TiltForward,
  TiltBack,
  SwipeUp,
  SwipeDown,
  SwipeLeft,
  SwipeRight,
  DoubleTap,
};

struct TiltSettings {
  // Stick deflections up to this fraction read as no tilt (a worn stick
  // never rests exactly at 0); beyond it the range starts again from 0.
  float deadZone = 0.2f;
  // The accelerometer's x at full deflection. 0.7 is a phone tilted by about
  // 45 degrees: with the game's tilt gain the character reaches the outer
  // lanes with room to spare.
  float sensitivity = 0.7f;
};

ControlAction actionForKey(ControlKey key);
ControlAction actionForPadButton(PadButton button);
// `axis` clamped to [-1, 1], 0 inside the dead zone, then rescaled so that
// the tilt grows from 0 at its edge to 1 at full deflection.
float applyDeadZone(float axis, float deadZone);
// The accelerometer reading of a phone tilted by stick `axes` (x right,
// y away from the player, each in [-1, 1]): x and y after the dead zone
// times the sensitivity, z what gravity leaves for them (the reading keeps a
// length of 1); (0, 0, -1) at rest.
Vec3 tiltFromAxes(Vec2 axes, const TiltSettings& settings);
// Plays a swipe or a double tap through the script; tilts and None do
// nothing here.
void performAction(ControlAction action, ScriptedInput& script);

class DesktopControls {
public:
  explicit DesktopControls(InputSystem& input, TiltSettings settings = {});

  // A key held down repeats on most platforms: only its first press counts.
  void keyDown(ControlKey key);
  void keyUp(ControlKey key);
  void padButtonDown(PadButton button);
  // The left stick, x right and y away from the player, each in [-1, 1].
  void leftStick(Vec2 axes);

  const TiltSettings& settings() const { return settings_; }
  // The player changed the dead zone or the sensitivity in the window: what
  // is held now is read again with them.
  void setSettings(const TiltSettings& settings);

private:
  static constexpr int kKeys = static_cast<int>(ControlKey::Space) + 1;

  bool actionHeld(ControlAction action) const;
  void updateTilt();

  InputSystem& input_;
  TiltSettings settings_;
  std::array<bool, kKeys> held_{};
  Vec2 stick_;
  Vec3 lastReading_{0.0f, 0.0f, -1.0f};
};

}  // namespace engine
