// The Runner operations bound to a component's life: each runner stops when that component's
// scene object is destroyed.
#pragma once

#include "timing/Runner.h"

// Each calls the Runner operation of the same name, then StopOnDestroy(mono) on the new runner
// (after the routine's first step) and returns it.
class RunnerExtension {
 public:
  using Mono = engine::Handle<engine::Component>;

  static Runner::Ptr Delay(const Mono& mono, float delay, bool skipTimeScale, Runner::Action action);
  static Runner::Ptr Delay(const Mono& mono, float delay, Runner::Action action);
  static Runner::Ptr Update(const Mono& mono, Runner::Action action);
  static Runner::Ptr UpdateUntil(const Mono& mono, Runner::Condition condition, Runner::Action onSuccess);
  static Runner::Ptr DelayFrame(const Mono& mono, int frame, Runner::Action action);
  static Runner::Ptr DelayOneFrame(const Mono& mono, Runner::Action action);
  static Runner::Ptr UpdateValue(const Mono& mono, float from, float to, float time, bool skipTimeScale,
                                 Runner::ValueAction action, Runner::Action onSuccess = {});
  static Runner::Ptr UpdateValue(const Mono& mono, float from, float to, float time, Runner::ValueAction action,
                                 Runner::Action onSuccess = {});
  static Runner::Ptr UpdateInterval(const Mono& mono, float interval, bool skipTimeScale, Runner::Action action);
  static Runner::Ptr UpdateInterval(const Mono& mono, float interval, Runner::Action action);
};
