#include "engine/physics/physics_block_pool.h"

#include <LinearMath/btAlignedAllocator.h>
#include <sys/mman.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>

namespace engine {

namespace {

// Sizes in steps of 16 bytes up to 1 KB, then powers of two up to 64 KB.
constexpr size_t kStep = 16;
constexpr size_t kSmall = 1024;
constexpr int kSmallClasses = kSmall / kStep;
constexpr int kClasses = kSmallClasses + 6;
constexpr size_t kLargest = kSmall << 6;
// Every block carries its class in front, kept at 16 bytes so that the
// library's own 16-byte alignment of what follows still holds.
constexpr size_t kHeader = 16;
// Address space only: pages are given memory as they are first written.
constexpr size_t kRegionBytes = size_t{256} << 20;

int classOf(size_t size) {
  if (size <= kSmall) return static_cast<int>((std::max<size_t>(size, 1) + kStep - 1) / kStep) - 1;
  int c = kSmallClasses;
  for (size_t s = kSmall * 2; s < size; s *= 2) ++c;
  return c;
}

size_t bytesOf(int c) {
  return c < kSmallClasses ? (static_cast<size_t>(c) + 1) * kStep : kSmall << (c - kSmallClasses + 1);
}

struct FreeBlock {
  FreeBlock* next;
};

struct Pool {
  char* begin = nullptr;
  char* end = nullptr;
  char* next = nullptr;  // where the region's unused part starts
  std::array<FreeBlock*, kClasses> free{};
  std::array<size_t, kClasses> inUse{};
  std::array<size_t, kClasses> waiting{};  // on each free list
  size_t spare = 0;
};

Pool pool;
std::atomic_flag busy = ATOMIC_FLAG_INIT;
std::atomic<bool> installed{false};
std::atomic<int64_t> freshBlocks{0};
std::atomic<void (*)()> observer{nullptr};

class Lock {
public:
  Lock() {
    while (busy.test_and_set(std::memory_order_acquire)) {}
  }
  ~Lock() { busy.clear(std::memory_order_release); }
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;
};

void countFresh() {
  freshBlocks.fetch_add(1, std::memory_order_relaxed);
  if (void (*onFresh)() = observer.load(std::memory_order_relaxed)) onFresh();
}

// A class whose free list ran dry is given a batch at once, as many again
// as it has in use (at least 32), so that the stock reaches what the game
// needs in a few steps and a peak above the last one finds blocks waiting.
bool carve(int c) {
  const size_t bytes = kHeader + bytesOf(c);
  const size_t want = std::max<size_t>(32, pool.inUse[c]);
  const size_t room = static_cast<size_t>(pool.end - pool.next) / bytes;
  const size_t n = std::min(want, room);
  if (n == 0) return false;
  for (size_t i = 0; i < n; ++i) {
    char* raw = pool.next;
    pool.next += bytes;
    *reinterpret_cast<int*>(raw) = c;
    auto* block = reinterpret_cast<FreeBlock*>(raw + kHeader);
    block->next = pool.free[c];
    pool.free[c] = block;
  }
  pool.spare += n;
  pool.waiting[c] += n;
  return true;
}

void* take(size_t size) {
  if (size <= kLargest && pool.begin) {
    const int c = classOf(size);
    Lock lock;
    if (!pool.free[c]) countFresh();
    if (pool.free[c] || carve(c)) {
      FreeBlock* block = pool.free[c];
      pool.free[c] = block->next;
      --pool.spare;
      --pool.waiting[c];
      ++pool.inUse[c];
      return block;
    }
  } else {
    countFresh();
  }
  return std::malloc(size);
}

void give(void* p) {
  char* at = static_cast<char*>(p);
  if (!p || at < pool.begin || at >= pool.end) {
    std::free(p);
    return;
  }
  const int c = *reinterpret_cast<int*>(at - kHeader);
  Lock lock;
  auto* block = static_cast<FreeBlock*>(p);
  block->next = pool.free[c];
  pool.free[c] = block;
  ++pool.spare;
  ++pool.waiting[c];
  --pool.inUse[c];
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;  // the sanitizer watches every block on its own
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

void* counted(size_t size) {
  countFresh();
  return std::malloc(size);
}

}  // namespace

void PhysicsBlockPool::install() {
  if (installed.exchange(true)) return;
  if (kPooled) {
    void* region =
        mmap(nullptr, kRegionBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (region != MAP_FAILED) {
      pool.begin = pool.next = static_cast<char*>(region);
      pool.end = pool.begin + kRegionBytes;
    }
  }
  if (pool.begin) btAlignedAllocSetCustom(take, give);
  else btAlignedAllocSetCustom(counted, std::free);
}

void PhysicsBlockPool::keepWaiting(size_t size, size_t count) {
  if (!pool.begin || size > kLargest) return;
  const int c = classOf(size);
  Lock lock;
  if (pool.waiting[c] >= count) return;
  countFresh();
  carve(c);
}

int64_t PhysicsBlockPool::fresh() { return freshBlocks.load(std::memory_order_relaxed); }

void PhysicsBlockPool::observe(void (*onFresh)()) { observer.store(onFresh); }

size_t PhysicsBlockPool::spare() {
  Lock lock;
  return pool.spare;
}

}  // namespace engine
