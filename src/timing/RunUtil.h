// Timed runs on the caller's own component: after a delay, every frame, at intervals, after
// some frames, or as a 0-to-1 interpolation.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Routine.h"
#include "timing/Run.h"

namespace engine {
class Component;
}

// Each starting operation runs a frame routine on `mono`, so the work ends with that component
// (destroyed, or its object deactivated; disabling it later does not end the work). On a
// component that is not active and enabled nothing is started and the returned Run is inert.
// Durations are seconds of scaled game time. A null `mono` is a programming error
// (std::invalid_argument). Main thread only.
//
// Actions are called in place, never copied, so steady frames do not allocate. While one runs
// its field holds a stand-in for it: the action may run itself again (Do), replace itself or
// clear itself (Abort), and keeps its captures until it returns. A copy of the field taken
// while the action runs is good only until it returns.
class RunUtil {
 public:
  RunUtil() = delete;

  // `action` once, `time` seconds later; Pause is not read.
  static std::shared_ptr<Run> RunAfter(engine::Component* mono, float time, std::function<void()> action);
  // `action` at once, then once every frame until aborted.
  static std::shared_ptr<Run> RunEachFrame(engine::Component* mono, std::function<void()> action);
  // `action(t)` with t from exactly 0 (inside this call) to exactly 1, one value per frame,
  // then `callback` in the frame of the last value. Paused: t stands still. Aborted: the next
  // step skips `action` and still runs `callback`. A duration of 0 or less delivers 1 at once.
  static std::shared_ptr<Run> RunLerp(engine::Component* mono, float duration, std::function<void(float)> action,
                                      std::function<void()> callback = nullptr);
  // `action` at once, then after every wait of `duration` seconds; paused, the action is skipped.
  static std::shared_ptr<Run> RunEvery(engine::Component* mono, float duration, std::function<void()> action);
  // `action` once, `frame` frames later (0 or less: inside this call).
  static std::shared_ptr<Run> RunDelayFrame(engine::Component* mono, int frame, std::function<void()> action);

  // Clears both actions of `run`; an empty `run` is ignored.
  static void Abort(const std::shared_ptr<Run>& run);
  // Invokes `run->action` now, outside any routine, if both are set.
  static void Do(const std::shared_ptr<Run>& run);
  static void Lerp(const std::shared_ptr<Run>& run, float t);
  static bool CanDo(const std::shared_ptr<Run>& run);
  static bool CanLerp(const std::shared_ptr<Run>& run);

 private:
  static engine::Routine AfterCo(float time, std::shared_ptr<Run> run);
  static engine::Routine EachFrameCo(std::shared_ptr<Run> run);
  static engine::Routine LerpCo(float duration, std::shared_ptr<Run> run, std::function<void()> callback);
  static engine::Routine EveryCo(float duration, std::shared_ptr<Run> run);
  static engine::Routine DelayFrameCo(int frame, std::shared_ptr<Run> run);
};
