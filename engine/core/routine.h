#pragma once
// Routines: C++20 coroutines that a component starts by name. The first step
// runs at once when started; `co_await WaitSeconds{s}` resumes once s seconds
// of game time have passed (never in the same frame), `co_await NextFrame{}`
// resumes in the next frame. Routines advance only in frames whose game time
// moves, so everything waits while the time scale is 0. A routine belongs to
// its component and ends when the component is destroyed, not when its object
// is deactivated (a routine that switches a track piece back on must not be
// lost because the piece was retired meanwhile).
#include <cstddef>
#include <exception>
#include <utility>

#include "engine/core/coroutine_support.h"
#include "engine/core/routine_frames.h"

namespace engine {

class Routine {
public:
  struct promise_type {
    double waitSeconds = 0;  // the wait asked for by the last suspension

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    // Game logic has no exceptions; one escaping a routine is a bug.
    void unhandled_exception() { std::terminate(); }
    // Frames are recycled (routine_frames.h).
    static void* operator new(std::size_t size) { return RoutineFrames::take(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { RoutineFrames::give(frame, size); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  Handle release() { return std::exchange(handle_, {}); }

private:
  explicit Routine(Handle h) : handle_(h) {}
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Waits this many seconds of game time (at least until the next frame).
struct WaitSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().waitSeconds = seconds; }
  void await_resume() const noexcept {}
};

// Waits until the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().waitSeconds = 0; }
  void await_resume() const noexcept {}
};

}  // namespace engine
