#pragma once
// One place that picks the coroutine header: the browser toolchain's libc++ only has the
// experimental one. Everything else names pf::coro.
#if __has_include(<coroutine>) && !defined(PF_FORCE_EXPERIMENTAL_COROUTINE)
#include <coroutine>
namespace pf::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace pf::coro
#else
#include <experimental/coroutine>
namespace pf::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace pf::coro
#endif
