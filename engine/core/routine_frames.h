#pragma once
// The memory of routines' coroutine frames, recycled. A routine started
// while the game plays (a strafe's short wait, a power-up's timer) takes a
// frame that an ended routine of about its size gave back, so steady play
// does not go to the heap for it; the heap is asked only when more routines
// of a size run at once than ever before, and then for a slab with as many
// frames of that size again as there are. Frames come in steps of 64 bytes
// up to 4 KiB; larger ones go to the heap and back each time. Each thread
// keeps its own (routines run on the game thread).
#include <cstddef>

namespace engine {

class RoutineFrames {
public:
  static void* take(std::size_t size);
  static void give(void* frame, std::size_t size) noexcept;
};

}  // namespace engine
