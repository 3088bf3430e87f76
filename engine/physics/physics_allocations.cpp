#include "engine/physics/physics_allocations.h"

#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cstdlib>

namespace engine {

namespace {

// The library may be used from more than one thread: the count is atomic.
std::atomic<int64_t> blocks{0};
std::atomic<bool> counting{false};

// Bullet's own defaults are malloc and free, so blocks taken before the
// switch are freed correctly after it.
void* countedAlloc(size_t size) {
  blocks.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size);
}

void countedFree(void* p) { std::free(p); }

}  // namespace

void PhysicsAllocations::count() {
  if (counting.exchange(true)) return;
  btAlignedAllocSetCustom(countedAlloc, countedFree);
}

int64_t PhysicsAllocations::made() { return counting.load() ? blocks.load(std::memory_order_relaxed) : -1; }

}  // namespace engine
