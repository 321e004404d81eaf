#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

#include "platform/routine/RoutineFrameAllocator.h"

// A timed routine: a C++20 coroutine started by a Behaviour (Behaviour::StartRoutine) and run by
// the RoutineScheduler. It co_awaits the waits below. Its frame comes from the routine frame
// allocator, never the general heap. A routine runs its first step inside StartRoutine.
//
//   Routine ShotCycle() {
//     while (true) { Fire(); co_await WaitForSeconds{0.083f}; }
//   }
class Routine {
 public:
  struct promise_type {
    uint32_t slot = UINT32_MAX;

    static void* operator new(std::size_t size) { return RoutineFrameAllocator::Allocate(size); }
    static void operator delete(void* block, std::size_t size) { RoutineFrameAllocator::Free(block, size); }

    Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (_handle) _handle.destroy();
      _handle = std::exchange(other._handle, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (_handle) _handle.destroy();
  }

  // Hands the coroutine to the scheduler.
  Handle Release() { return std::exchange(_handle, {}); }

 private:
  explicit Routine(Handle h) : _handle(h) {}
  Handle _handle;
};

// Waits `seconds` of game time (scaled by the time scale; never ends while the scale is 0).
// Counted from the deadline of the wait that resumed the routine, so repeated waits do not drift.
struct WaitForSeconds {
  float seconds = 0.0f;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Waits `seconds` of real time, unaffected by the time scale (panels animate on it while paused).
struct WaitForSecondsRealtime {
  float seconds = 0.0f;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Resumes in the routine pass of the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

namespace routine_detail {
void WaitOnCondition(Routine::Handle h, bool (*check)(void*), void* context) noexcept;
}

// Resumes in the first routine pass (from the next frame on) in which the predicate holds.
template <class Predicate>
struct WaitUntil {
  Predicate predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept { routine_detail::WaitOnCondition(h, &Check, this); }
  void await_resume() const noexcept {}
  static bool Check(void* self) { return static_cast<WaitUntil*>(self)->predicate(); }
};
template <class Predicate>
WaitUntil(Predicate) -> WaitUntil<Predicate>;
