#pragma once

// The coroutine library types the routines use, under one name. Some standard libraries that
// still ship with C++20 compilers (the libc++ of Debian's Emscripten among them) have them only
// as <experimental/coroutine>, which the compiler lowers co_await through all the same.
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
