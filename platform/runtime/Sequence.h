#pragma once
// Sequences: C++20 coroutines hosted by a component.
//
//   rt::Sequence Blink(MyComponent& self) {
//     co_await rt::WaitSeconds{0.5f};   // scaled game time
//     co_await rt::NextFixedStep{};     // resumes after the next fixed step's physics
//     co_await rt::NextFrame{};         // resumes in the next frame's update phase
//     co_await rt::EndOfFrame{};        // resumes after this frame's rendering
//   }
//   host.StartSequence(Blink(*this));
//
// A Sequence object owns its coroutine until it is started; the runtime owns it
// afterwards. Frames come from a recycling pool, so starting a sequence in the
// middle of a battle does not touch the heap once the pool is warm.
#include "platform/runtime/Coroutine.h"
#include <cstddef>
#include <cstdint>
#include <exception>

namespace rt {

struct SequenceId {
  uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  friend bool operator==(SequenceId, SequenceId) = default;
};

enum class WaitKind : uint8_t { None, Seconds, FixedStep, Frame, EndOfFrame };

namespace detail {
void* AllocateFrame(size_t size);
void FreeFrame(void* p, size_t size);
}  // namespace detail

class Sequence {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    double resumeAt = 0.0;     // scaled time, for WaitSeconds
    uint64_t waitStamp = 0;    // fixed-step or frame counter when the wait began
    bool finished = false;

    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    co::suspend_always initial_suspend() noexcept { return {}; }
    co::suspend_always final_suspend() noexcept {
      finished = true;
      return {};
    }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
    static void* operator new(size_t size) { return detail::AllocateFrame(size); }
    static void operator delete(void* p, size_t size) { detail::FreeFrame(p, size); }
  };
  using Handle = co::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : handle_(h) {}
  Sequence(Sequence&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Sequence& operator=(Sequence&& o) noexcept;
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence();

  // Hands the coroutine over (to the runtime).
  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }
  bool valid() const { return static_cast<bool>(handle_); }

 private:
  Handle handle_;
};

// The four waits. Each is only meaningful inside a Sequence.
struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept;
  void await_resume() const noexcept {}
};
struct NextFixedStep {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept;
  void await_resume() const noexcept {}
};
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept;
  void await_resume() const noexcept {}
};
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

}  // namespace rt
