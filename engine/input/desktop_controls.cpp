/*
 * Turns keys, pad buttons and the left stick into game input along two paths. Swipes and double
 * taps are played once per press through the input system's script. Tilts are state: a change to
 * the held keys, the stick or the settings computes the reading afresh and submits it when it
 * differs from the last one. The held-key table serves both paths, since it drops repeated presses
 * and tells updateTilt which directions are down.
 */
#include "engine/input/desktop_controls.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input_system.h"

namespace engine {

ControlAction actionForKey(ControlKey key) {
  switch (key) {
    case ControlKey::A: return ControlAction::TiltLeft;
    case ControlKey::D: return ControlAction::TiltRight;
    case ControlKey::W: return ControlAction::TiltForward;
    case ControlKey::S: return ControlAction::TiltBack;
    case ControlKey::Up: return ControlAction::SwipeUp;
    case ControlKey::Down: return ControlAction::SwipeDown;
    case ControlKey::Left: return ControlAction::SwipeLeft;
    case ControlKey::Right: return ControlAction::SwipeRight;
    case ControlKey::Space: return ControlAction::DoubleTap;
  }
  return ControlAction::None;
}

ControlAction actionForPadButton(PadButton button) {
  switch (button) {
    case PadButton::DPadUp: return ControlAction::SwipeUp;
    case PadButton::DPadDown: return ControlAction::SwipeDown;
    case PadButton::DPadLeft: return ControlAction::SwipeLeft;
    case PadButton::DPadRight: return ControlAction::SwipeRight;
    case PadButton::South: return ControlAction::DoubleTap;
  }
  return ControlAction::None;
}

float applyDeadZone(float axis, float deadZone) {
  // Written as a negation so that a NaN dead zone also gives 0; past this line the divisor 1 -
  // deadZone is above 0.
  if (!(deadZone < 1.0f)) return 0.0f;
  deadZone = std::max(deadZone, 0.0f);
  const float a = std::clamp(axis, -1.0f, 1.0f);
  const float magnitude = std::fabs(a);
  if (magnitude <= deadZone) return 0.0f;
  // With axis -0.6 and dead zone 0.2 this is (0.6 - 0.2) / 0.8 = 0.5, given back its sign: -0.5.
  return std::copysign((magnitude - deadZone) / (1.0f - deadZone), a);
}

Vec3 tiltFromAxes(Vec2 axes, const TiltSettings& settings) {
  Vec2 planar{applyDeadZone(axes.x, settings.deadZone) * settings.sensitivity,
              applyDeadZone(axes.y, settings.deadZone) * settings.sensitivity};
  const float sqr = sqrLength(planar);
  // A tilt past the vertical cannot be read: the phone stands on its edge.
  if (sqr >= 1.0f) {
    // Scaling to length 1 leaves nothing for z and keeps a negative number out of the square root
    // below.
    planar = normalized(planar);
    return {planar.x, planar.y, 0.0f};
  }
  // At sensitivity 0.7, one axis at full gives z = -sqrt(1 - 0.49), about -0.71; both at full give
  // -sqrt(0.02), about -0.14.
  return {planar.x, planar.y, -std::sqrt(1.0f - sqr)};
}

void performAction(ControlAction action, ScriptedInput& script) {
  switch (action) {
    case ControlAction::SwipeUp: return script.swipe(SwipeMotion::Up);
    case ControlAction::SwipeDown: return script.swipe(SwipeMotion::Down);
    case ControlAction::SwipeLeft: return script.swipe(SwipeMotion::Left);
    case ControlAction::SwipeRight: return script.swipe(SwipeMotion::Right);
    case ControlAction::DoubleTap: return script.doubleTap();
    default: return;
  }
}

DesktopControls::DesktopControls(InputSystem& input, TiltSettings settings) : input_(input), settings_(settings) {}

void DesktopControls::keyDown(ControlKey key) {
  // The key's enum value is its index, so Space must stay the last ControlKey for kKeys to cover
  // them all.
  bool& held = held_[static_cast<int>(key)];
  if (held) return;
  held = true;
  const ControlAction action = actionForKey(key);
  performAction(action, input_.script());
  updateTilt();
}

void DesktopControls::keyUp(ControlKey key) {
  held_[static_cast<int>(key)] = false;
  updateTilt();
}

void DesktopControls::padButtonDown(PadButton button) { performAction(actionForPadButton(button), input_.script()); }

void DesktopControls::leftStick(Vec2 axes) {
  stick_ = axes;
  updateTilt();
}

void DesktopControls::setSettings(const TiltSettings& settings) {
  settings_ = settings;
  updateTilt();
}

bool DesktopControls::actionHeld(ControlAction action) const {
  for (int k = 0; k < kKeys; ++k)
    if (held_[k] && actionForKey(static_cast<ControlKey>(k)) == action) return true;
  return false;
}

void DesktopControls::updateTilt() {
  // A key is a full deflection and wins over the stick on its axis; both
  // keys of an axis held cancel out.
  auto axis = [this](ControlAction negative, ControlAction positive, float stick) {
    // With both keys held this is 0 while anyKey is true, so the axis reads 0 and the stick does
    // not take over.
    const float keys = (actionHeld(positive) ? 1.0f : 0.0f) - (actionHeld(negative) ? 1.0f : 0.0f);
    const bool anyKey = actionHeld(positive) || actionHeld(negative);
    return anyKey ? keys : stick;
  };
  const Vec2 axes{axis(ControlAction::TiltLeft, ControlAction::TiltRight, stick_.x),
                  axis(ControlAction::TiltBack, ControlAction::TiltForward, stick_.y)};
  const Vec3 reading = tiltFromAxes(axes, settings_);
  // lastReading_ starts as the reading at rest, so a swipe key pressed with no tilt submits
  // nothing here.
  if (reading == lastReading_) return;
  lastReading_ = reading;
  input_.submit(RawEvent::accelerometer(reading));
}

}  // namespace engine
