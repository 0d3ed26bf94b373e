// The frame runner: a stoppable handle for actions run after a delay, per frame, at intervals,
// after some frames, until a condition holds, or fed a value moving over a time.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

// Each static operation makes a runner and starts one frame routine for it on the
// RunController host; the routine's first step runs inside the call, later steps once per
// frame. Times are seconds of scaled frame time, or of unscaled (real) frame time when
// `skipTimeScale` is true, so such a routine runs on while the time scale is 0. Each routine
// counts its own time from the frame times, so a single long frame counts once.
//
// Stopping is a flag shared by every routine of the runner (Stop, a StopOnDestroy component
// destroyed, UpdateUntil's condition met): from then on they invoke nothing and end at their
// next step. It is never reset. Ownership: the caller, each routine and a queued StopOnDestroy
// action share the runner. Empty actions are skipped. Main thread only. Runners may start
// anywhere, also while a scene or template is being built; one started while somebody has
// switched the host off is logged as an error and does nothing.
class Runner : public std::enable_shared_from_this<Runner> {
 public:
  using Action = std::function<void()>;
  using ValueAction = std::function<void(float)>;
  using Condition = std::function<bool()>;
  using Ptr = std::shared_ptr<Runner>;

  // `action` once the summed frame times reach `delay`; a delay of 0 or less runs it inside
  // the call.
  static Ptr Delay(float delay, Action action);
  static Ptr Delay(float delay, bool skipTimeScale, Action action);
  // `action` every frame from the next one on, until stopped.
  static Ptr Update(Action action);
  // Tests `condition` every frame from the next one on; when it holds the runner stops and
  // `onSuccess` runs, once. An empty condition is a programming error and throws.
  static Ptr UpdateUntil(Condition condition, Action onSuccess);
  // `action` after `frame` frames; 0 or less runs it inside the call. Stopping takes effect
  // when the frames are waited out.
  static Ptr DelayFrame(int frame, Action action);
  static Ptr DelayOneFrame(Action action);
  // `action(from)` inside the call, then one value per frame up to exactly `to` after `time`,
  // then `onSuccess` in that same frame. A time of 0 or less delivers `to` and `onSuccess`
  // inside the call.
  static Ptr UpdateValue(float from, float to, float time, bool skipTimeScale, ValueAction action,
                         Action onSuccess = {});
  static Ptr UpdateValue(float from, float to, float time, ValueAction action, Action onSuccess = {});
  static Ptr UpdateValue(float time, ValueAction action, Action onSuccess = {});
  static Ptr UpdateValue(float time, bool skipTimeScale, ValueAction action, Action onSuccess = {});
  // `action` inside the call, then whenever `interval` has passed since the last time; at
  // most once per frame, and time beyond the interval is dropped.
  static Ptr UpdateInterval(float interval, bool skipTimeScale, Action action);
  static Ptr UpdateInterval(float interval, Action action);

  void Stop();
  // Stops this runner when `mono`'s scene object is destroyed; a missing or destroyed
  // component attaches nothing. The routines also see the object's end by themselves, so an
  // object that never got its destroy hooks (never active) stops the runner as surely.
  Ptr StopOnDestroy(const engine::Handle<engine::Component>& mono);

  // Start another routine for this runner, sharing its stop flag.
  Ptr ExecuteDelay(float delay, bool skipTimeScale, Action action);
  Ptr ExecuteUpdateInterval(float interval, bool skipTimeScale, Action action);
  Ptr ExecuteUpdate(Action action);
  Ptr ExecuteDelayFrame(int frame, Action action);
  Ptr ExecuteUpdateValue(float from, float to, float time, bool skipTimeScale, ValueAction action,
                         Action onSuccess = {});

 private:
  struct Key {
    explicit Key() = default;
  };

 public:
  explicit Runner(Key) {}  // made only by Make: a runner is always shared

 private:
  static Ptr Make();

  void CallAction(const Action& action) const;
  void CallAction(const ValueAction& action, float value) const;
  bool NotStop() const;
  static float GetDeltaTime(bool skipTimeScale);
  void Start(engine::Routine routine);

  static engine::Routine DelayCo(Ptr self, float delay, bool skipTimeScale, Action action);
  static engine::Routine UpdateCo(Ptr self, Action action);
  static engine::Routine DelayFrameCo(Ptr self, int frame, Action action);
  static engine::Routine UpdateIntervalCo(Ptr self, float interval, bool skipTimeScale, Action action);
  static engine::Routine UpdateValueCo(Ptr self, float from, float to, float time, bool skipTimeScale,
                                       ValueAction action, Action onSuccess);

  bool _stop = false;
  std::vector<std::shared_ptr<engine::Liveness>> _stopWith;  // objects whose end stops this runner
};
