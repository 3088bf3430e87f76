/*
 * Sorts one press at a time into steering or input passed on to the game. press starts it, move
 * and advance may turn it into a drag, and lift ends it, while the steer value outlives the press.
 */
#include "engine/input/drag_steering.h"

#include <algorithm>

namespace engine {

void DragSteering::press(Vec2 at, double seconds, float screenWidth, bool onInterface) {
  press_ = Press{at, at, seconds, std::max(screenWidth, 1.0f), !onInterface, false, 0.0f, 0.0f};
}

Vec2 DragSteering::move(Vec2 to, double seconds) {
  if (!press_) return to;
  // Checked before the new position counts, so a long-held press that suddenly jumps far still
  // becomes a drag.
  becomeDragIfHeld(seconds);
  Press& p = *press_;
  if (p.dragging) {
    const float span = kFullSteerWidths * p.width;
    steer_ = std::clamp(p.steerFrom + (to.x - p.dragFromX) / span, -1.0f, 1.0f);
    return p.shown;
  }
  // Gone as far as a swipe before the hold: the game's from now on.
  if (length(to - p.down) > kSwipeWidths * p.width) p.mayDrag = false;
  p.shown = to;
  return to;
}

void DragSteering::advance(double seconds) {
  if (press_) becomeDragIfHeld(seconds);
}

void DragSteering::becomeDragIfHeld(double seconds) {
  Press& p = *press_;
  if (!p.mayDrag || p.dragging || seconds - p.since < kHoldSeconds) return;
  p.dragging = true;
  p.dragFromX = p.shown.x;
  // Continues from the current steer: at 0.5, dragging 0.15 widths right gives 0.5 + 0.15 / 0.3 =
  // 1.
  p.steerFrom = steer_;
}

DragSteering::Lift DragSteering::lift(Vec2 at) {
  if (!press_) return {at, false};
  const Lift l = press_->dragging ? Lift{press_->shown, true} : Lift{at, false};
  press_.reset();
  return l;
}

Vec3 DragSteering::reading(const TiltSettings& settings) const {
  return tiltFromAxes({steer_, 0.0f}, TiltSettings{0.0f, settings.sensitivity});
}

}  // namespace engine
