#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

// A timed routine: a coroutine that waits in game seconds, for the next frame, until a
// condition holds, or for another routine to finish.
//   Routine Blink() { while (true) { flip(); co_await WaitForSeconds{0.5f}; } }
//   startRoutine(Blink());
// Frames come from a pool, so starting and resuming allocate nothing once warm.
using RoutineId = std::uint64_t;

class Routine {
 public:
  enum class WaitKind { None, NextFrame, Seconds, Until, Child };  // ordered for the scheduler's checks

  struct promise_type {
    WaitKind waitKind = WaitKind::None;
    double resumeAtTime = 0.0;             // game time, for Seconds
    std::uint64_t waitedInFrame = 0;       // frame of the suspension; resumption is in a later frame
    bool (*holds)(void* until) = nullptr;  // for Until: asks the WaitUntil at `until`
    void* until = nullptr;
    std::coroutine_handle<promise_type> parent;  // the routine awaiting this one, if any
    std::coroutine_handle<promise_type> child;   // for Child: the routine this one awaits
    std::exception_ptr* failure = nullptr;       // for a child: where what ended it goes

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    void suspendUntil(bool (*condition)(void* until), void* untilWait) noexcept;

    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size);
  };
  using Handle = std::coroutine_handle<promise_type>;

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

  Handle release() { return std::exchange(handle_, {}); }

  // co_await child(): the child runs at once up to its first wait, as a part of the awaiting
  // routine: it belongs to the same behaviour and ends when that routine is stopped or
  // destroyed. The awaiting routine goes on right after the child's last step, in that frame;
  // at once if the child never waits. An exception that ends the child comes out of the co_await.
  struct ChildWait {
    Handle child;
    std::exception_ptr failure;
    bool await_ready() const noexcept { return !child || child.done(); }
    bool await_suspend(Handle parent);
    void await_resume() const;
  };
  ChildWait operator co_await() && noexcept { return {handle_, {}}; }  // the Routine keeps the frame

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// co_await WaitForSeconds{s}: resumes in the first later frame whose game time is s past now.
struct WaitForSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// co_await NextFrame{}: resumes in the next frame's routine phase, even at time scale 0.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// co_await WaitUntil{[&] { return ready; }}: goes straight on, without waiting for a frame, if
// the condition holds already. Otherwise the condition is asked once in each later frame, at
// the routine's turn in the routine phase (even at time scale 0), and the routine resumes in
// the first frame in which it holds. An exception from the condition comes out of the co_await.
template <class Condition>
class WaitUntil {
 public:
  explicit WaitUntil(Condition condition) : condition_(std::move(condition)) {}

  bool await_ready() { return condition_(); }
  void await_suspend(Routine::Handle h) noexcept { h.promise().suspendUntil(&holds, this); }
  void await_resume() const {
    if (failure_) std::rethrow_exception(failure_);
  }

 private:
  // Asked by the scheduler; a condition that throws resumes the routine to rethrow it there.
  static bool holds(void* self) noexcept {
    auto& wait = *static_cast<WaitUntil*>(self);
    try {
      return static_cast<bool>(wait.condition_());
    } catch (...) {
      wait.failure_ = std::current_exception();
      return true;
    }
  }

  Condition condition_;
  std::exception_ptr failure_;
};
