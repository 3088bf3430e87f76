#include "lane_looks.h"

const LaneLooks::Ahead* LaneLooks::find(float offset, float reach) const {
  for (std::size_t i = 0; i < count_; ++i)
    if (looks_[i].offset == offset && looks_[i].reach >= reach) return &looks_[i].seen;
  return nullptr;
}

void LaneLooks::remember(float offset, float reach, const Ahead& seen) {
  std::size_t slot = 0;
  while (slot < count_ && looks_[slot].offset != offset) ++slot;
  if (slot == looks_.size()) return;
  if (slot == count_) ++count_;
  // Another look along the same lane is taken only when this one fell short.
  looks_[slot] = Look{offset, reach, seen};
}
