#include "allocation_trace.h"

// The browser's C library walks no stacks: there the trace is not offered.
#if __has_include(<execinfo.h>)
#include <execinfo.h>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kDepth = 40;
constexpr int kPerFrame = 512;  // more in one frame are counted, not kept

struct Record {
  const char* kind;
  bool mainThread;
  int depth;
  void* stack[kDepth];
};

// Static storage: recording must never take a block itself.
Record records[kPerFrame];
int recorded = 0, dropped = 0;
std::atomic_flag busy = ATOMIC_FLAG_INIT;
std::atomic<bool> on{false};
pthread_t mainThread;
int out = -1;
// A block taken while a stack is being walked (the unwinder loading its
// tables) is not recorded again.
thread_local bool inside = false;

void lock() {
  while (busy.test_and_set(std::memory_order_acquire)) {}
}
void unlock() { busy.clear(std::memory_order_release); }

void write(const char* text) {
  const ssize_t ignored = ::write(out, text, std::strlen(text));
  (void)ignored;
}

}  // namespace

void AllocationTrace::openFromEnvironment() {
  const char* path = std::getenv("RUNNER_ALLOCATION_TRACE");
  if (!path || !*path) return;
  out = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (out < 0) {
    std::perror(path);
    return;
  }
  mainThread = pthread_self();
  // The first walk loads the unwinder, which allocates: done here, before
  // anything is recorded.
  void* warm[4];
  inside = true;
  backtrace(warm, 4);
  inside = false;
  on.store(true);
}

bool AllocationTrace::enabled() { return on.load(std::memory_order_relaxed); }

void AllocationTrace::note(const char* kind) {
  if (!on.load(std::memory_order_relaxed) || inside) return;
  inside = true;
  void* stack[kDepth];
  const int depth = backtrace(stack, kDepth);
  lock();
  if (recorded < kPerFrame) {
    Record& r = records[recorded++];
    r.kind = kind;
    r.mainThread = pthread_equal(pthread_self(), mainThread);
    r.depth = depth;
    std::memcpy(r.stack, stack, sizeof(void*) * static_cast<size_t>(depth));
  } else {
    ++dropped;
  }
  unlock();
  inside = false;
}

void AllocationTrace::endFrame(int64_t frame, bool steady) {
  if (!on.load(std::memory_order_relaxed)) return;
  inside = true;
  lock();
  if (steady) {
    char line[96];
    for (int i = 0; i < recorded; ++i) {
      const Record& r = records[i];
      std::snprintf(line, sizeof line, "block frame=%lld kind=%s thread=%s\n", static_cast<long long>(frame), r.kind,
                    r.mainThread ? "main" : "other");
      write(line);
      backtrace_symbols_fd(r.stack, r.depth, out);
    }
    if (dropped) {
      std::snprintf(line, sizeof line, "dropped frame=%lld blocks=%d\n", static_cast<long long>(frame), dropped);
      write(line);
    }
  }
  recorded = dropped = 0;
  unlock();
  inside = false;
}

#else

#include <cstdio>
#include <cstdlib>

void AllocationTrace::openFromEnvironment() {
  const char* path = std::getenv("RUNNER_ALLOCATION_TRACE");
  if (path && *path)
    std::fprintf(stderr, "runner: this build cannot record allocation stacks; %s is not written\n", path);
}
bool AllocationTrace::enabled() { return false; }
void AllocationTrace::note(const char*) {}
void AllocationTrace::endFrame(int64_t, bool) {}

#endif
