#include "engine/core/routine_frames.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <new>
#include <utility>

namespace engine {

namespace {

constexpr std::size_t kStep = 64;
constexpr std::size_t kClasses = 64;  // up to 4 KiB

struct FreeFrame {
  FreeFrame* next;
};

// Frames are taken from the heap in slabs, a class at a time, and never
// given back one by one: the lists hold every frame of every slab that is
// not in use.
struct Slab {
  Slab* next;
  std::max_align_t align[1];  // the frames follow
};

// The frames given back, by size class; the slabs go back to the heap with
// the thread.
struct FreeLists {
  std::array<FreeFrame*, kClasses> heads{};
  std::array<std::size_t, kClasses> made{};
  Slab* slabs = nullptr;
  ~FreeLists() {
    while (slabs) ::operator delete(std::exchange(slabs, slabs->next));
  }
};

thread_local FreeLists lists;

// The class of a frame of `size` bytes, or kClasses when it is too big to keep.
std::size_t classOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kStep; }

// A class that ran dry gets as many frames again as it has made (at least
// eight, and at least 4 KiB of them: small routines run many at once), in
// one slab: a routine more than ever ran at once finds one waiting.
void refill(std::size_t c) {
  const std::size_t bytes = (c + 1) * kStep;
  const std::size_t n = std::max({std::size_t{8}, 4096 / bytes, lists.made[c]});
  auto* slab = static_cast<Slab*>(::operator new(offsetof(Slab, align) + n * bytes));
  slab->next = lists.slabs;
  lists.slabs = slab;
  char* at = reinterpret_cast<char*>(slab->align);
  for (std::size_t i = 0; i < n; ++i, at += bytes) {
    auto* f = reinterpret_cast<FreeFrame*>(at);
    f->next = lists.heads[c];
    lists.heads[c] = f;
  }
  lists.made[c] += n;
}

}  // namespace

// Up to this class each size gets its first slab with the first routine of
// any size, so that a kind of routine first started in play finds its frame.
constexpr std::size_t kStockedClasses = 32;  // up to 2 KiB

void* RoutineFrames::take(std::size_t size) {
  const std::size_t c = classOf(size);
  if (c >= kClasses) return ::operator new(size);
  if (!lists.slabs)
    for (std::size_t k = 0; k < kStockedClasses; ++k) refill(k);
  if (!lists.heads[c]) refill(c);
  FreeFrame* f = lists.heads[c];
  lists.heads[c] = f->next;
  return f;
}

void RoutineFrames::give(void* frame, std::size_t size) noexcept {
  if (!frame) return;
  const std::size_t c = classOf(size);
  if (c >= kClasses) {
    ::operator delete(frame);
    return;
  }
  auto* f = static_cast<FreeFrame*>(frame);
  f->next = lists.heads[c];
  lists.heads[c] = f;
}

}  // namespace engine
