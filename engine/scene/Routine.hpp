#pragma once
#include <cstdint>
#include <exception>
#include <utility>

#include "engine/core/Coroutine.hpp"

namespace pf {

// Names a started routine; empty (id 0) when nothing was started.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

enum class WaitKind { None, NextFrame, Seconds, EndOfFrame, Routine };

struct RoutineWait {
  WaitKind kind = WaitKind::None;
  double until = 0.0;          // game time, for Seconds
  std::uint64_t frame = 0;     // the frame in which the wait began
  RoutineHandle other;         // for Routine
};

// A timed routine: a move-only coroutine owned by the behaviour that started it. Write it
// as a member function returning Routine and hand it to Behaviour::StartRoutine:
//   Routine Fade() { while (elapsed < d) { ...; co_await NextFrame(); } }
class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { std::terminate(); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool Valid() const { return static_cast<bool>(h_); }
  bool Done() const { return !h_ || h_.done(); }
  // Runs the body to its next wait.
  void Resume() { h_.resume(); }
  const RoutineWait& Wait() const { return h_.promise().wait; }

 private:
  explicit Routine(Handle h) : h_(h) {}
  void Reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

namespace detail {
void BeginWait(RoutineWait& wait, WaitKind kind, double seconds, RoutineHandle other);
}

// Awaitables. Each resumes no earlier than the next frame.
struct WaitAwaiter {
  WaitKind kind;
  double seconds = 0.0;
  RoutineHandle other;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept { detail::BeginWait(h.promise().wait, kind, seconds, other); }
  void await_resume() const noexcept {}
};

inline WaitAwaiter NextFrame() { return {WaitKind::NextFrame}; }
// Resumes in the first frame in which this many seconds of game time have passed.
inline WaitAwaiter WaitSeconds(float seconds) { return {WaitKind::Seconds, seconds}; }
// Resumes after this frame has been drawn.
inline WaitAwaiter EndOfFrame() { return {WaitKind::EndOfFrame}; }
// Resumes once the other routine has finished or was stopped.
inline WaitAwaiter WaitFor(RoutineHandle other) { return {WaitKind::Routine, 0.0, other}; }

}  // namespace pf
