#pragma once
// How the process's heap gives memory back. The window's OpenGL driver (a
// software rasteriser where there is no GPU) makes and frees picture-sized
// blocks whenever a framebuffer is made, and its shader compiler leaves
// megabytes of small blocks behind at load. By default the C library takes
// a block that large from the system only until the first such block is
// freed, then keeps every later one inside the heap, whose freed pages stay
// resident for good: a render scale stepping down and back up, or the
// warm-up's compiles, raised the window's resident memory for the rest of
// the run. Where the C library is glibc these tell it otherwise; elsewhere
// (the browser) they do nothing.
namespace engine {

class ProcessHeap {
public:
  // From now on, blocks of a framebuffer's size come from the system and go
  // back to it when freed. Called before the driver loads.
  static void keepLargeBlocksApart();
  // Hands back to the system the whole pages the heap holds free (once the
  // load's and the warm-up's work is done; it takes a few milliseconds).
  static void releaseFreePages();
};

}  // namespace engine
