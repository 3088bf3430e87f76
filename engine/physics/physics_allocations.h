#pragma once
// Counts the heap blocks the physics library takes for itself (broadphase
// proxies, manifolds, shapes), which never pass through operator new: the
// blocks its pool (PhysicsBlockPool) could not hand out again. A program
// that wants them counted starts the counting once, before its first world
// is made.
#include <cstdint>

namespace engine {

class PhysicsAllocations {
public:
  // From now on every fresh block the physics library takes is counted.
  static void count();
  // Blocks taken since count(); -1 where count() was never called.
  static int64_t made();
  // Called for every block counted, from the thread that takes it (a
  // diagnostic that records where they come from); null for none.
  static void observe(void (*onBlock)());
};

}  // namespace engine
