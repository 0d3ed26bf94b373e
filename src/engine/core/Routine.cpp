#include "engine/core/Routine.h"

#include <exception>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

detail::RoutineState& Begin(Routine::Handle h, detail::WaitKind kind) {
  detail::RoutineState& s = *h.promise().state;
  Engine& e = Engine::Current();
  s.wait = kind;
  s.stamp = kind == detail::WaitKind::FixedStep ? e.fixedStepCount() : e.frameCount();
  s.seq = detail::NextWaitSequence();
  return s;
}

}  // namespace

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("Routine failed: ") + e.what());
  } catch (...) {
    Log::Error("Routine failed with an unknown error");
  }
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

bool Routine::SubAwaiter::await_suspend(Handle parent) {
  detail::RoutineState* ps = parent.promise().state;
  Handle c = child;
  child = nullptr;
  if (!c) return false;
  Engine& e = Engine::Current();
  // Register the wait before the child's first step, so a child that finishes at once wakes us.
  ps->wait = detail::WaitKind::Routine;
  ps->stamp = e.frameCount();
  ps->seq = detail::NextWaitSequence();
  auto childState = e.StartChildRoutineState(ps->owner, c);
  if (childState && !childState->done) {
    ps->awaited = childState;
    ps->awaitsChild = true;
    started = childState;
  }
  // The child's first step may have ended this routine (stopped it, or destroyed or deactivated
  // the owner, in which case no child could start): stay suspended, to be finished, with the
  // child, as soon as this step returns.
  if (ps->stopRequested || !childState) {
    ps->stopRequested = true;
    return true;
  }
  if (childState->done) {
    ps->wait = detail::WaitKind::None;
    return false;  // nothing to wait for: continue at once
  }
  return true;
}

bool RoutineHandle::IsRunning() const {
  auto s = state_.lock();
  return s && !s->done;
}

void RoutineHandle::Stop() {
  auto s = state_.lock();
  if (s && Engine::HasCurrent()) Engine::Current().StopRoutine(s);
}

void NextFrame::await_suspend(Routine::Handle h) const { Begin(h, detail::WaitKind::NextFrame); }

void WaitSeconds::await_suspend(Routine::Handle h) const {
  Begin(h, detail::WaitKind::Seconds).until = Engine::Current().time() + seconds;
}

void WaitRealSeconds::await_suspend(Routine::Handle h) const {
  Begin(h, detail::WaitKind::RealSeconds).until = Engine::Current().realTime() + seconds;
}

void EndOfFrame::await_suspend(Routine::Handle h) const { Begin(h, detail::WaitKind::EndOfFrame); }

void NextFixedStep::await_suspend(Routine::Handle h) const { Begin(h, detail::WaitKind::FixedStep); }

void WaitUntil::await_suspend(Routine::Handle h) {
  Begin(h, detail::WaitKind::Condition).condition = std::move(condition);
}

void WaitRoutine::await_suspend(Routine::Handle h) const {
  Begin(h, detail::WaitKind::Routine).awaited = routine->state();
}

}  // namespace engine
