#pragma once
// The physics library's own heap blocks (tree nodes of the broadphase,
// proxies, shapes, bodies, its arrays) come from here: blocks given back are
// kept on a free list of their size and handed out again, so that the
// broadphase moving entries between its trees, or a collider leaving the
// world and coming back, takes nothing from the heap once the game has been
// running for a moment. The blocks are carved from one region reserved at
// installation, whose pages are only touched when first used; a block larger
// than the largest size, or one asked for once the region is spent, comes
// from malloc as before. Never given back to the system: the stock is as
// large as the most ever in use at once.
#include <cstddef>
#include <cstdint>

namespace engine {

class PhysicsBlockPool {
public:
  // Makes the library take its blocks from the pool; once is enough, later
  // calls change nothing. Blocks the library took before are recognised and
  // given back to malloc.
  static void install();
  // Blocks the pool could not hand out from its free lists since it was
  // installed: the ones carved fresh from the region and the ones left to
  // malloc (each carving of a batch counts one).
  static int64_t fresh();
  // Called for each of those, from the thread that asked (a diagnostic that
  // records where they come from); null for none.
  static void observe(void (*onFresh)());
  // At least `count` blocks of `size` bytes (as the library asks for them)
  // wait on their free list from now on, carved at once when fewer do (one
  // carving, counted as fresh).
  static void keepWaiting(size_t size, size_t count);
  // Blocks held on the free lists now, of every size (for tests).
  static size_t spare();
};

}  // namespace engine
