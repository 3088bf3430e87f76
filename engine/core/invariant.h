#pragma once
// What the engine takes on trust where one module hands something to
// another: an object of this scene, a list slot that holds what it should, a
// pointer Bullet gives back. A broken invariant is a bug in the caller.
//
// ENGINE_ASSERT(condition): in a build without NDEBUG (Debug, and the
// sanitizer build, which is a Debug build) a false condition prints
// "file:line: broken invariant: condition" on standard error and aborts.
// With NDEBUG (the release builds) it is compiled out, condition and all:
// for hot paths, and for places where release has no safer way on.
//
// ENGINE_CHECK(condition): the same abort without NDEBUG; in every build the
// condition is evaluated and its value returned, so that a release build
// backs out safely instead:  if (!ENGINE_CHECK(ok)) return;
namespace engine {

// Whether this build checks invariants (the death tests skip otherwise).
#ifdef NDEBUG
inline constexpr bool kInvariantsChecked = false;
#else
inline constexpr bool kInvariantsChecked = true;
#endif

// Reports the broken condition with its place and aborts.
[[noreturn]] void invariantBroken(const char* file, int line, const char* condition);

}  // namespace engine

#ifdef NDEBUG
#define ENGINE_ASSERT(condition) static_cast<void>(sizeof(!(condition)))
#define ENGINE_CHECK(condition) static_cast<bool>(condition)
#else
#define ENGINE_ASSERT(condition) \
  ((condition) ? static_cast<void>(0) : ::engine::invariantBroken(__FILE__, __LINE__, #condition))
#define ENGINE_CHECK(condition) \
  ((condition) ? true : (::engine::invariantBroken(__FILE__, __LINE__, #condition), false))
#endif
