// The routine scheduler: the engine's running frame routines and the frame phases they wait for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Component;

// Owned by the Engine, which decides whether an owner may run routines and calls the three
// passes in their phases of the frame. A routine's state lives as long as the scheduler lists it
// (an ended one until DropEnded) or a RoutineHandle points at it. States and coroutine frames
// come from the block pool: starting a routine in play allocates nothing. Main thread only.
class RoutineScheduler {
 public:
  // The clock a pass reads: the frame count and the scaled and real time of this frame.
  struct Clock {
    int64_t frame;
    double time;
    double realTime;
  };

  RoutineScheduler() = default;
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Takes `h` over and runs its first step before returning; `owner` must be able to run it.
  std::shared_ptr<detail::RoutineState> Start(Component* owner, Routine::Handle h);
  // Ends it at once, or when its current step returns if it is running.
  void Stop(const std::shared_ptr<detail::RoutineState>& state);
  // Stops each routine of `owner` as Stop does.
  void StopOwnedBy(const Component* owner);
  // Ends every routine, none resuming a waiter; for the engine's shutdown.
  void StopAll();
  // The three passes of a frame, each resuming the routines whose wait ends in it. A wait begun
  // during a pass, or (but for a routine wait) earlier in the same frame, ends in a later one.
  void ResumeFixedStep();              // NextFixedStep
  void ResumeFrame(const Clock& now);  // NextFrame, WaitSeconds, WaitRealSeconds, WaitUntil, WaitRoutine
  void ResumeEndOfFrame();             // EndOfFrame
  // Forgets the ended routines; at the end of a frame.
  void DropEnded() {
    if (someEnded_) DropEndedNow();
  }
  size_t runningCount() const;

 private:
  void Resume(const std::shared_ptr<detail::RoutineState>& s);
  void Finish(const std::shared_ptr<detail::RoutineState>& s, bool completed);
  void ResumeWaitersOn(const detail::RoutineState* target);
  template <detail::WaitKind Phase>
  void ResumePass(Clock now);
  void DropEndedNow();

  std::vector<std::shared_ptr<detail::RoutineState>> routines_;  // in start order
  bool someEnded_ = false;                                       // one of routines_ is done
};

}  // namespace engine
