// One timed task run on the process-wide host MyUtils::Runner: its kind, timing and callbacks.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "timing/Easings.h"
#include "timing/RunInfoType.h"

namespace engine {
class Component;
}

// Built with the chainable setters, then Start()ed. The routine takes copies of the fields it
// needs, so changing a started RunInfo has no effect on it; only Stop() reaches it. Must be
// owned by a std::shared_ptr, because Start() hands it to the host's list. Main thread only.
class RunInfo : public std::enable_shared_from_this<RunInfo> {
 public:
  using LerpCallback = std::function<void(float value, bool finished)>;

  explicit RunInfo(engine::Component* host);

  RunInfo& SetType(RunInfoType type);
  RunInfo& SetDelay(float delay);
  RunInfo& SetInterval(float interval);
  RunInfo& SetCallback(std::function<void()> callback);
  RunInfo& SetCondition(std::function<bool()> condition);
  RunInfo& SetLerpCallback(LerpCallback lerpCallback);
  RunInfo& SetLerpTime(float time);
  RunInfo& SetEasingFunction(Easings::Functions easingFunction);
  // Keeps this task out of MyUtils::Runner's list, so StopAll does not reach it.
  RunInfo& SkipAdd();
  bool IsSkipAdd() const { return skipAdd; }

  // Starts the routine of this kind on the host (its first step runs before this returns) and
  // adds the task to the host's list unless SkipAdd was called. Each call starts another
  // routine; Stop then reaches only the last. Throws std::invalid_argument for a missing host,
  // a WaitCondition without condition or a Lerp without lerpCallback; std::logic_error when
  // this RunInfo is not owned by a std::shared_ptr.
  void Start();
  // Ends the started routine and clears the callback; nothing when the host is gone.
  void Stop();

  RunInfoType Type() const { return type; }
  // Whether the routine started last is still running.
  bool IsRunning() const { return routine.IsRunning(); }

 private:
  static engine::Routine DelayCo(float seconds, std::function<void()> callback);
  static engine::Routine DelayOneFrameCo(std::function<void()> callback);
  static engine::Routine WaitConditionCo(std::function<bool()> condition, std::function<void()> callback);
  static engine::Routine RepeatCo(float interval, std::function<void()> callback);
  static engine::Routine UpdateCo(std::function<void()> callback);
  static engine::Routine FixedUpdateCo(std::function<void()> callback);
  static engine::Routine LerpCo(float time, Easings::Functions easingFunction, LerpCallback lerpCallback);

  engine::Handle<engine::Component> host;
  RunInfoType type = RunInfoType::Delay;
  float delay = 0.0f;
  float interval = 0.0f;
  std::function<void()> callback;
  engine::RoutineHandle routine;
  std::function<bool()> condition;
  LerpCallback lerpCallback;
  float lerpTime = 0.0f;
  Easings::Functions easingFunction = Easings::Functions::Linear;
  bool skipAdd = false;
};
