#include "engine/platform/process_heap.h"

#include <cstdlib>  // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

namespace {

// Below the smallest scaled scene (half of a 720 x 1280 window's colour is
// 900 KB) and above the blocks the driver takes for a frame's instance
// buffers (about 150 KB), which come anew every few frames and would
// otherwise cost system calls and fresh pages each time.
constexpr int kLargeBlockBytes = 512 * 1024;

}  // namespace

void ProcessHeap::keepLargeBlocksApart() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
#endif
}

void ProcessHeap::releaseFreePages() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace engine
