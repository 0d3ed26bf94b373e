// Frame routines: C++20 coroutines run by the engine's frame loop on behalf of a component.
#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/BlockPool.h"
#include "engine/core/Handle.h"

namespace engine {

class Component;
class Routine;

namespace detail {

uint64_t NextWaitSequence();

enum class WaitKind { None, NextFrame, Seconds, RealSeconds, EndOfFrame, FixedStep, Condition, Routine };

// Book-keeping of one running routine, shared by the scheduler and RoutineHandles.
struct RoutineState {
  std::coroutine_handle<> coroutine;
  Component* owner = nullptr;
  std::shared_ptr<Liveness> ownerLiveness;
  WaitKind wait = WaitKind::None;
  int64_t stamp = 0;  // frame or fixed-step count when the wait began
  uint64_t seq = 0;   // order of registration, to tell waits begun during a pass
  double until = 0.0;
  std::function<bool()> condition;
  std::weak_ptr<RoutineState> awaited;  // while waiting for a routine to end
  bool awaitsChild = false;             // `awaited` was started by co_await and ends with this one
  std::weak_ptr<RoutineState> self;
  bool running = false;
  bool stopRequested = false;
  bool done = false;
};

}  // namespace detail

// A routine body: declare a function returning Routine and co_await the waits below.
// Move-only; ownership passes to the engine in Component::StartRoutine.
class Routine {
 public:
  struct promise_type {
    detail::RoutineState* state = nullptr;
    // Frames come from the block pool: routines started in play reuse those of ended ones.
    static void* operator new(std::size_t size) { return BlockPool::Allocate(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { BlockPool::Free(frame, size); }
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  Handle Release() {
    Handle h = handle_;
    handle_ = nullptr;
    return h;
  }

  // `co_await SubRoutine()` runs it on the same component and waits until it ends. The child
  // ends with its parent; a parent that the child's first step ended takes no further step.
  struct SubAwaiter {
    Handle child;
    std::shared_ptr<detail::RoutineState> started;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}
  };
  SubAwaiter operator co_await() && { return SubAwaiter{Release(), nullptr}; }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

// Stops or queries a started routine; empty when nothing was started.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<detail::RoutineState> s) : state_(std::move(s)) {}
  bool IsRunning() const;
  void Stop();
  const std::weak_ptr<detail::RoutineState>& state() const { return state_; }

 private:
  std::weak_ptr<detail::RoutineState> state_;
};

// Waits. Each one resumes the routine in the named phase of a later frame (see Engine.h).
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
struct WaitSeconds {  // scaled game time
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
struct WaitRealSeconds {  // real time, not affected by the time scale
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
struct NextFixedStep {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
// Tested once per frame, from the next frame on. Build it as a named local before awaiting it
// (`engine::WaitUntil done{cond}; co_await done;`): GCC 12 destroys a capturing lambda that is a
// temporary inside a co_await expression twice.
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};
// Until another started routine has ended; every routine waiting on it resumes in that step.
// It points at the handle, which is read only while the wait begins: being trivially
// destructible, it is safe from GCC 12 destroying a co_await operand twice, which freed the
// routine's state under the engine when the awaiter held a handle of its own.
struct WaitRoutine {
  WaitRoutine(const RoutineHandle& awaited) : routine(&awaited) {}  // NOLINT: implicit on purpose
  const RoutineHandle* routine;
  bool await_ready() const noexcept { return !routine->IsRunning(); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

}  // namespace engine
