#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

// What a timed routine is waiting for before the frame loop resumes it.
struct RoutineWait {
  enum class Kind { None, NextFrame, ScaledSeconds, RealSeconds, EndOfFrame };
  Kind kind = Kind::None;
  float seconds = 0.0f;
};

// Awaitables: `co_await Seconds(2)`, `co_await RealSeconds(0.5f)`, `co_await NextFrame()`,
// `co_await EndOfFrame()`.
struct Seconds {
  explicit Seconds(float s) : seconds(s) {}
  float seconds;
};
struct RealSeconds {
  explicit RealSeconds(float s) : seconds(s) {}
  float seconds;
};
struct NextFrame {};
struct EndOfFrame {};

// A timed routine of one behaviour: a coroutine that the world resumes between its waits.
// Move-only; the world owns it once started and destroys it when it finishes or is stopped.
class Routine {
 public:
  struct promise_type {
    RoutineWait wait;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }

    std::suspend_always await_transform(Seconds s) {
      return Set({RoutineWait::Kind::ScaledSeconds, s.seconds});
    }
    std::suspend_always await_transform(RealSeconds s) {
      return Set({RoutineWait::Kind::RealSeconds, s.seconds});
    }
    std::suspend_always await_transform(NextFrame) {
      return Set({RoutineWait::Kind::NextFrame, 0.0f});
    }
    std::suspend_always await_transform(EndOfFrame) {
      return Set({RoutineWait::Kind::EndOfFrame, 0.0f});
    }

   private:
    std::suspend_always Set(RoutineWait w) {
      wait = w;
      return {};
    }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool Valid() const { return static_cast<bool>(handle_); }
  bool Done() const { return !handle_ || handle_.done(); }
  // Runs the routine up to its next wait.
  void Resume() {
    if (!Done()) handle_.resume();
  }
  RoutineWait Wait() const { return handle_ ? handle_.promise().wait : RoutineWait{}; }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

}  // namespace engine
