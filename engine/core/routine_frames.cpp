#include "engine/core/routine_frames.h"

#include <array>
#include <new>
#include <utility>

namespace engine {

namespace {

constexpr std::size_t kStep = 64;
constexpr std::size_t kClasses = 64;  // up to 4 KiB

struct FreeFrame {
  FreeFrame* next;
};

// The frames given back, by size class; they go back to the heap with the thread.
struct FreeLists {
  std::array<FreeFrame*, kClasses> heads{};
  ~FreeLists() {
    for (FreeFrame*& head : heads)
      while (head) ::operator delete(std::exchange(head, head->next));
  }
};

thread_local FreeLists lists;

// The class of a frame of `size` bytes, or kClasses when it is too big to keep.
std::size_t classOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kStep; }

}  // namespace

void* RoutineFrames::take(std::size_t size) {
  const std::size_t c = classOf(size);
  if (c >= kClasses) return ::operator new(size);
  if (FreeFrame* f = lists.heads[c]) {
    lists.heads[c] = f->next;
    return f;
  }
  return ::operator new((c + 1) * kStep);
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
