#include "engine/physics/physics_allocations.h"

#include <atomic>

#include "engine/physics/physics_block_pool.h"

namespace engine {

namespace {

std::atomic<bool> counting{false};
std::atomic<int64_t> before{0};

}  // namespace

// The physics library's blocks all pass through the pool, which counts the
// ones it could not hand out again; counting starts from here.
void PhysicsAllocations::count() {
  if (counting.load()) return;
  PhysicsBlockPool::install();
  before.store(PhysicsBlockPool::fresh());
  counting.store(true);
}

int64_t PhysicsAllocations::made() { return counting.load() ? PhysicsBlockPool::fresh() - before.load() : -1; }

void PhysicsAllocations::observe(void (*onBlock)()) { PhysicsBlockPool::observe(onBlock); }

}  // namespace engine
