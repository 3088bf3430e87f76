#pragma once
// Where the allocations of steady play come from: with RUNNER_ALLOCATION_TRACE
// set to a file's path, the runner keeps the call stack of every heap block
// taken in a frame (operator new, and the physics library's own blocks) and,
// when the frame turns out to be one of steady play, writes them there as
// raw return addresses, one block a record, for symbolising afterwards. Off,
// it costs a test of one flag per allocation.
#include <cstdint>

class AllocationTrace {
public:
  // Opens the file named by RUNNER_ALLOCATION_TRACE, if any; the thread that
  // calls it is the one the records call "main".
  static void openFromEnvironment();
  static bool enabled();
  // Called for each block taken, from any thread; never allocates.
  static void note(const char* kind);
  // The frame's blocks are written when it was one of steady play, and are
  // forgotten either way.
  static void endFrame(int64_t frame, bool steady);
};
