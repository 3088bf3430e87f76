/*
 * Keeps the current steering and its reason, raising the revision only when either differs.
 */
#include "engine/input/tilt_status.h"

#include <utility>

namespace engine {

void TiltStatus::set(Steering steering, std::string why) {
  if (steering == steering_ && why == why_) return;
  steering_ = steering;
  why_ = std::move(why);
  ++revision_;
}

}  // namespace engine
