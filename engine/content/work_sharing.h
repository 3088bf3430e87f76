#pragma once
// Start-up work split over a few threads: reading the content files, making
// the sound clips. Jobs are numbered; each thread takes the next number as it
// is free, so which thread does which job changes nothing the jobs make, and
// the caller puts their results together in their own order afterwards.
// A browser page has no threads: there every job runs on the caller's.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class WorkSharing {
public:
  // As many threads as are worth using here for the start's work.
  static unsigned threadsToUse() {
#ifdef __EMSCRIPTEN__
    return 1;
#else
    // A phone has four to eight cores; more would only wait on each other.
    return std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
#endif
  }

  // Runs job(i) for every i below n on up to `threads` threads, the caller's
  // one of them, and returns when all are done. The first exception a job
  // throws is thrown here once every thread has stopped; no job starts after it.
  template <class Job>
  static void run(size_t n, unsigned threads, const Job& job) {
    std::atomic<size_t> next{0};
    std::exception_ptr failure;
    std::mutex failureLock;
    auto work = [&] {
      try {
        for (size_t i; (i = next.fetch_add(1, std::memory_order_relaxed)) < n;) job(i);
      } catch (...) {
        const std::lock_guard<std::mutex> hold(failureLock);
        if (!failure) failure = std::current_exception();
        next.store(n, std::memory_order_relaxed);
      }
    };
#ifdef __EMSCRIPTEN__
    (void)threads;
    work();
#else
    std::vector<std::thread> helpers;
    const size_t wanted = std::min<size_t>(threads, n);
    for (size_t t = 1; t < wanted; ++t) helpers.emplace_back(work);
    work();
    for (std::thread& h : helpers) h.join();
#endif
    if (failure) std::rethrow_exception(failure);
  }
};

}  // namespace engine
