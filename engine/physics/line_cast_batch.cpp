#include "engine/physics/line_cast_batch.h"

#include "engine/physics/physics.h"

namespace engine {

void LineCastBatch::gather(Vec3 lo, Vec3 hi, LayerMask mask) {
  world_ = Physics::world();
  lo_ = lo;
  hi_ = hi;
  entries_.clear();
  if (world_) stamp_ = world_->gather(lo, hi, mask, entries_);
}

bool LineCastBatch::inside(Vec3 p) const {
  return p.x >= lo_.x && p.x <= hi_.x && p.y >= lo_.y && p.y <= hi_.y && p.z >= lo_.z && p.z <= hi_.z;
}

bool LineCastBatch::lineCast(Vec3 from, Vec3 to, LayerMask mask, RaycastHit* hit) const {
  // Another world bound since: the gathered entries are not its own.
  if (!world_ || world_ != Physics::world()) return Physics::lineCast(from, to, mask, hit);
  // The box holds both ends, so it holds the whole segment.
  if (inside(from) && inside(to))
    if (const std::optional<bool> among = world_->castAmong(entries_, stamp_, from, to, mask, hit)) return *among;
  return world_->lineCast(from, to, mask, hit);
}

}  // namespace engine
