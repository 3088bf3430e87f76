// Counts the heap allocations of the runner for --stats by replacing the
// global operator new; the runner only, never the libraries or the tests.
// The sanitizer builds keep their own allocator and count nothing.
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "allocation_trace.h"
#include "engine/physics/physics_allocations.h"
#include "frame_stats.h"

#ifdef RUNNER_COUNT_ALLOCATIONS

namespace {
// Audio and driver threads allocate too: the count is atomic.
std::atomic<int64_t> allocations{0};

void* allocate(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (AllocationTrace::enabled()) AllocationTrace::note("new");
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

// The physics library's blocks are counted too, from before its first world.
[[maybe_unused]] const bool physicsCounted = (engine::PhysicsAllocations::count(), true);
}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

int64_t FrameStats::allocationCount() { return allocations.load(std::memory_order_relaxed); }

#else

int64_t FrameStats::allocationCount() { return -1; }

#endif
