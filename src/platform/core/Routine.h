#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <utility>

// A timed routine: a coroutine that waits in game seconds or for the next frame.
//   Routine Blink() { while (true) { flip(); co_await WaitForSeconds{0.5f}; } }
//   startRoutine(Blink());
// Frames come from a pool, so starting and resuming allocate nothing once warm.
using RoutineId = std::uint64_t;

class Routine {
 public:
  enum class WaitKind { None, Seconds, NextFrame };

  struct promise_type {
    WaitKind waitKind = WaitKind::None;
    double resumeAtTime = 0.0;        // game time, for Seconds
    std::uint64_t waitedInFrame = 0;  // frame of the suspension; resumption is in a later frame

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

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
