#pragma once
// Counts the heap blocks the physics library takes for itself (broadphase
// proxies, manifolds, shapes), which never pass through operator new: a
// program that wants them counted installs the counting once, before its
// first world is made.
#include <cstdint>

namespace engine {

class PhysicsAllocations {
public:
  // From now on every block the physics library takes is counted. Blocks
  // taken before stay valid: counting or not, they come from malloc.
  static void count();
  // Blocks taken since count(); -1 where count() was never called.
  static int64_t made();
};

}  // namespace engine
