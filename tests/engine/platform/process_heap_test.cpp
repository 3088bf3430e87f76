// The window's heap hands framebuffer-sized blocks back to the system as
// soon as they are freed, even after one such block was freed before (the
// C library's own rule would keep every later one inside the heap).
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/process_heap.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define RUNNER_OWN_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RUNNER_OWN_HEAP 1
#endif
#endif

namespace platform_test {
namespace {

TEST(ProcessHeap, GivesEveryLargeBlockBackWhenFreed) {
#if !defined(__GLIBC__) || defined(RUNNER_OWN_HEAP)
  GTEST_SKIP() << "the heap here is not glibc's";
#else
  engine::ProcessHeap::keepLargeBlocksApart();
  constexpr size_t kBlock = 600 * 1024;  // a small scaled scene's colour
  for (int i = 0; i < 2; ++i) {
    const size_t before = mallinfo2().hblkhd;
    void* block = std::malloc(kBlock);
    ASSERT_NE(block, nullptr);
    EXPECT_GE(mallinfo2().hblkhd, before + kBlock) << "block " << i << " came from inside the heap";
    std::free(block);
    EXPECT_EQ(mallinfo2().hblkhd, before) << "block " << i << " stayed with the process";
  }
  engine::ProcessHeap::releaseFreePages();
#endif
}

}  // namespace
}  // namespace platform_test
