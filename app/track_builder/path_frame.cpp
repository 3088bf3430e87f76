#include "path_frame.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace track_builder {

using engine::Vec3;

namespace {

// sin(2 pi u) - sin(4 pi u) / 2 swings to +1.299 at u = 1/3 and -1.299 at
// u = 2/3, and leaves and meets the straight with no slope at both ends.
constexpr float kSwingPeak = 1.2990381f;

}  // namespace

PathFrame::PathFrame(const PatchDescription& patch)
    : bend_(patch.bend), corner_(isCorner(patch.kind)), pivot_(patch.pivot) {
  if (patch.kind == MapType::Ro_TR || patch.kind == MapType::Ro_TT) exits_.push_back(Exit::Right);
  if (patch.kind == MapType::Ro_TL || patch.kind == MapType::Ro_TT) exits_.push_back(Exit::Left);
}

float PathFrame::centre(float x) const {
  if (!bend_ || x <= bend_->from || x >= bend_->to) return 0.0f;
  const float u = (x - bend_->from) / (bend_->to - bend_->from);
  const float pi = std::numbers::pi_v<float>;
  return bend_->offset / kSwingPeak * (std::sin(2 * pi * u) - std::sin(4 * pi * u) / 2);
}

float PathFrame::lowest(float x0, float x1) const {
  float low = std::min(centre(x0), centre(x1));
  for (int i = 1; i < 64; ++i) low = std::min(low, centre(x0 + (x1 - x0) * static_cast<float>(i) / 64));
  return low;
}

float PathFrame::highest(float x0, float x1) const {
  float high = std::max(centre(x0), centre(x1));
  for (int i = 1; i < 64; ++i) high = std::max(high, centre(x0 + (x1 - x0) * static_cast<float>(i) / 64));
  return high;
}

bool PathFrame::exitsTo(Exit e) const { return std::find(exits_.begin(), exits_.end(), e) != exits_.end(); }

Pose PathFrame::onExit(const Pose& p, Exit e) const {
  // After a right turn a point d past the pivot and e to the side stood at
  // (pivot + e, -d) before it; after a left turn at (pivot - e, +d).
  const float d = p.position.x - pivot_, side = p.position.z;
  Pose out = p;
  out.position = e == Exit::Right ? Vec3{pivot_ + side, p.position.y, -d} : Vec3{pivot_ - side, p.position.y, d};
  // The built-in meshes look the same turned a quarter as with their width
  // and depth swapped: a box standing square stays square (and its collider
  // lined up with the axes); one already turned turns on.
  if (p.yaw == 0.0f) out.size = {p.size.z, p.size.y, p.size.x};
  else out.yaw = p.yaw + (e == Exit::Right ? 90.0f : -90.0f);
  return out;
}

std::vector<Pose> PathFrame::place(const Pose& pose) const {
  // The junction square turns onto itself: it stays where it is.
  if (!corner_ || pose.position.x <= pivot_ + kJunctionHalf) return {pose};
  std::vector<Pose> out;
  for (Exit e : exits_) out.push_back(onExit(pose, e));
  return out;
}

}  // namespace track_builder
