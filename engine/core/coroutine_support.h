#pragma once
// The coroutine types under one name, engine::coro, whichever standard
// library the game is built with: libstdc++ has <coroutine>; the libc++ of
// the browser build's compiler (clang 14) has only the earlier
// <experimental/coroutine>, whose types are the same under another namespace.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::coro
#endif
