#pragma once
// The coroutine types under one name for every standard library we build
// with. libc++ 13 (the web build's) ships only <experimental/coroutine>; the
// compiler then finds coroutine_traits there, so nothing is added to std
// (clang rejects finding it in both places).
#if __has_include(<coroutine>)
#include <coroutine>
namespace rt::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace rt::co
#else
#include <experimental/coroutine>
namespace rt::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace rt::co
#endif
