// The routine scheduler: starting, resuming by wait kind, stopping and forgetting routines.
#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

uint64_t g_waitSeq = 0;

}  // namespace

uint64_t detail::NextWaitSequence() { return ++g_waitSeq; }

std::shared_ptr<detail::RoutineState> RoutineScheduler::Start(Component* owner, Routine::Handle h) {
  auto s = std::allocate_shared<detail::RoutineState>(BlockAllocator<detail::RoutineState>{});
  s->coroutine = h;
  s->owner = owner;
  s->ownerLiveness = owner->liveness();
  s->self = s;
  h.promise().state = s.get();
  routines_.push_back(s);
  Resume(s);
  return s;
}

void RoutineScheduler::Resume(const std::shared_ptr<detail::RoutineState>& s) {
  if (s->done) return;
  s->wait = detail::WaitKind::None;
  s->condition = nullptr;
  s->awaited.reset();
  s->awaitsChild = false;
  s->running = true;
  s->coroutine.resume();
  s->running = false;
  if (s->coroutine.done()) {
    Finish(s, true);
  } else if (s->stopRequested) {
    Finish(s, false);
  }
}

void RoutineScheduler::Finish(const std::shared_ptr<detail::RoutineState>& s, bool completed) {
  if (s->done) return;
  s->done = true;
  someEnded_ = true;
  s->coroutine.destroy();
  s->coroutine = nullptr;
  s->condition = nullptr;
  if (s->awaitsChild) {
    if (auto child = s->awaited.lock()) Stop(child);
  }
  if (completed) ResumeWaitersOn(s.get());
}

// Found by a walk rather than kept in a list on the target: waiting then costs no allocation,
// and a routine ends far less often than frames pass.
void RoutineScheduler::ResumeWaitersOn(const detail::RoutineState* target) {
  for (size_t i = 0; i < routines_.size(); ++i) {
    const detail::RoutineState& r = *routines_[i];
    if (r.done || r.running || r.wait != detail::WaitKind::Routine) continue;
    if (r.awaited.lock().get() != target) continue;
    std::shared_ptr<detail::RoutineState> w = routines_[i];  // a resumed waiter may start more
    Resume(w);
  }
}

void RoutineScheduler::Stop(const std::shared_ptr<detail::RoutineState>& s) {
  if (!s || s->done) return;
  if (s->running) {
    s->stopRequested = true;  // finished when its current step returns
  } else {
    Finish(s, false);
  }
}

void RoutineScheduler::StopOwnedBy(const Component* owner) {
  // Called for every component of an object switched off: look before taking a reference.
  for (size_t i = 0; i < routines_.size(); ++i) {
    if (routines_[i]->owner != owner || routines_[i]->done) continue;
    auto s = routines_[i];  // finishing may add routines (resumed waiters start more)
    Stop(s);
  }
}

void RoutineScheduler::StopAll() {
  for (auto& s : routines_) {
    if (!s->done) Finish(s, false);
  }
  routines_.clear();
  someEnded_ = false;
}

size_t RoutineScheduler::runningCount() const {
  return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(), [](auto& s) { return !s->done; }));
}

void RoutineScheduler::DropEndedNow() {
  std::erase_if(routines_, [](const auto& s) { return s->done; });
  someEnded_ = false;
}

// One loop for the three passes, made once per phase so each walk tests only its own waits.
template <detail::WaitKind Phase>
void RoutineScheduler::ResumePass(Clock now) {
  using detail::WaitKind;
  constexpr WaitKind phase = Phase;
  const uint64_t passStart = detail::NextWaitSequence();
  const size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    // Most routines wait for another phase or a later time: those are passed over without
    // taking a reference, which only a resumed one (or a condition, user code) needs.
    const detail::RoutineState& peek = *routines_[i];
    if (peek.done || peek.running || peek.seq >= passStart) continue;
    if (phase != WaitKind::NextFrame) {
      if (peek.wait != phase) continue;
    } else if (peek.wait == WaitKind::FixedStep || peek.wait == WaitKind::EndOfFrame || peek.wait == WaitKind::None ||
               (peek.wait != WaitKind::Routine && peek.stamp >= now.frame)) {
      continue;  // a wait begun this frame ends in a later one
    }
    std::shared_ptr<detail::RoutineState> s = routines_[i];
    bool ready = false;
    switch (s->wait) {
      case WaitKind::FixedStep: ready = phase == WaitKind::FixedStep; break;
      case WaitKind::EndOfFrame: ready = phase == WaitKind::EndOfFrame; break;
      case WaitKind::NextFrame: ready = phase == WaitKind::NextFrame && s->stamp < now.frame; break;
      case WaitKind::Seconds:
        ready = phase == WaitKind::NextFrame && s->stamp < now.frame && now.time + detail::kTimeEpsilon >= s->until;
        break;
      case WaitKind::RealSeconds:
        ready = phase == WaitKind::NextFrame && s->stamp < now.frame && now.realTime + detail::kTimeEpsilon >= s->until;
        break;
      case WaitKind::Condition:
        if (phase == WaitKind::NextFrame && s->stamp < now.frame) {
          // Counted as running: a condition that ends its own routine (disabling or destroying
          // the owner) must not be freed, with its captures, while it still runs.
          s->running = true;
          try {
            ready = !s->condition || s->condition();
          } catch (const std::exception& e) {
            Log::Error(std::string("Routine condition failed: ") + e.what());
            s->stopRequested = true;
          }
          s->running = false;
          if (s->stopRequested) {
            Finish(s, false);
            ready = false;
          }
        }
        break;
      case WaitKind::Routine: {
        auto awaited = s->awaited.lock();
        ready = phase == WaitKind::NextFrame && (!awaited || awaited->done);
        break;
      }
      case WaitKind::None: break;
    }
    if (ready && !s->done) Resume(s);
  }
}

void RoutineScheduler::ResumeFixedStep() { ResumePass<detail::WaitKind::FixedStep>({}); }

void RoutineScheduler::ResumeFrame(const Clock& now) { ResumePass<detail::WaitKind::NextFrame>(now); }

void RoutineScheduler::ResumeEndOfFrame() { ResumePass<detail::WaitKind::EndOfFrame>({}); }

}  // namespace engine
