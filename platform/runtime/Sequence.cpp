/*
 * Hands out coroutine frames from per-size free lists and records what a suspended sequence waits
 * for. The waits resume nothing: each writes a kind and a stamp into the promise, to be compared
 * later by whoever holds the handle. The free lists are unlocked globals, so frames must be
 * created and destroyed on one thread.
 */
#include "platform/runtime/Sequence.h"

#include <cstdlib>
#include <new>

#include "platform/runtime/Runtime.h"

namespace rt {
namespace detail {
namespace {

// Coroutine frames are recycled by size class: a battle starts and ends fight
// sequences all the time, and the heap must stay out of the running battle.
constexpr size_t kClass = 64;
constexpr size_t kClasses = 64;  // frames up to 4 KiB are pooled
struct FreeBlock {
  FreeBlock* next;
};
FreeBlock* g_free[kClasses] = {};

// Rounds up: 100 bytes is class 2 (128 bytes), 4032 is class 63, the last one pooled.
size_t ClassOf(size_t size) { return (size + kClass - 1) / kClass; }

}  // namespace

void* AllocateFrame(size_t size) {
  const size_t c = ClassOf(size);
  if (c < kClasses && g_free[c]) {
    FreeBlock* b = g_free[c];
    g_free[c] = b->next;
    return b;
  }
  // Takes the full class size, so the block fits any later frame of its class.
  const size_t bytes = c < kClasses ? c * kClass : size;
  void* p = std::malloc(bytes);
  if (!p) throw std::bad_alloc();
  return p;
}

// Needs the size given at allocation, since it picks the list; pooled blocks stay out of the heap
// for good.
void FreeFrame(void* p, size_t size) {
  const size_t c = ClassOf(size);
  if (c < kClasses) {
    auto* b = static_cast<FreeBlock*>(p);
    b->next = g_free[c];
    g_free[c] = b;
    return;
  }
  std::free(p);
}

}  // namespace detail

Sequence& Sequence::operator=(Sequence&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = {};
  }
  return *this;
}

Sequence::~Sequence() {
  if (handle_) handle_.destroy();
}

void WaitSeconds::await_suspend(Sequence::Handle h) const noexcept {
  auto& p = h.promise();
  const Runtime* rt = Runtime::Current();
  p.wait = WaitKind::Seconds;
  p.resumeAt = (rt ? rt->time().time : 0.0) + static_cast<double>(seconds);
  p.waitStamp = rt ? rt->time().frameCount : 0;
}

void NextFixedStep::await_suspend(Sequence::Handle h) const noexcept {
  auto& p = h.promise();
  const Runtime* rt = Runtime::Current();
  p.wait = WaitKind::FixedStep;
  // Stamps resumePass(), as EndOfFrame does, while the other two waits stamp frameCount; compare
  // with the counter that matches the kind.
  p.waitStamp = rt ? rt->resumePass() : 0;
}

void NextFrame::await_suspend(Sequence::Handle h) const noexcept {
  auto& p = h.promise();
  const Runtime* rt = Runtime::Current();
  p.wait = WaitKind::Frame;
  p.waitStamp = rt ? rt->time().frameCount : 0;
}

void EndOfFrame::await_suspend(Sequence::Handle h) const noexcept {
  auto& p = h.promise();
  const Runtime* rt = Runtime::Current();
  p.wait = WaitKind::EndOfFrame;
  p.waitStamp = rt ? rt->resumePass() : 0;
}

}  // namespace rt
