/*
 * Turns the fields gathered by the setters into one coroutine on the host component. Start checks
 * the task, picks the coroutine for its type, keeps the handle and passes the task to the Runner's
 * list; Stop uses that handle to end it. The coroutines are static and work on their own
 * parameters, so they never touch the RunInfo that started them.
 */
#include "timing/RunInfo.h"

#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "timing/MyUtilsRunner.h"

RunInfo::RunInfo(engine::Component* host) : host(host) {}

RunInfo& RunInfo::SetType(RunInfoType value) {
  type = value;
  return *this;
}

RunInfo& RunInfo::SetDelay(float value) {
  delay = value;
  return *this;
}

RunInfo& RunInfo::SetInterval(float value) {
  interval = value;
  return *this;
}

RunInfo& RunInfo::SetCallback(std::function<void()> value) {
  callback = std::move(value);
  return *this;
}

RunInfo& RunInfo::SetCondition(std::function<bool()> value) {
  condition = std::move(value);
  return *this;
}

RunInfo& RunInfo::SetLerpCallback(LerpCallback value) {
  lerpCallback = std::move(value);
  return *this;
}

RunInfo& RunInfo::SetLerpTime(float value) {
  lerpTime = value;
  return *this;
}

RunInfo& RunInfo::SetEasingFunction(Easings::Functions value) {
  easingFunction = value;
  return *this;
}

RunInfo& RunInfo::SkipAdd() {
  skipAdd = true;
  return *this;
}

void RunInfo::Start() {
  std::shared_ptr<RunInfo> self = weak_from_this().lock();
  if (!self) {
    throw std::logic_error(
        "RunInfo::Start: the task must be owned by a std::shared_ptr; make it with std::make_shared<RunInfo>(host)");
  }
  // IsSet tells a host that was never given, a caller's mistake that throws, from one destroyed
  // since, which is only logged below. These checks come before StartRoutine, so a throw leaves
  // nothing started.
  if (!host.IsSet()) throw std::invalid_argument("RunInfo::Start: no host component");
  if (type == RunInfoType::WaitCondition && !condition) {
    throw std::invalid_argument("RunInfo::Start: a WaitCondition task needs a condition");
  }
  if (type == RunInfoType::Lerp && !lerpCallback) {
    throw std::invalid_argument("RunInfo::Start: a Lerp task needs a lerpCallback");
  }
  engine::Component* h = host.get();
  if (!h) {
    engine::Log::Error("RunInfo::Start: the host has been destroyed; nothing started");
  } else {
    switch (type) {
      case RunInfoType::Delay: routine = h->StartRoutine(DelayCo(delay, callback)); break;
      case RunInfoType::DelayOneFrame: routine = h->StartRoutine(DelayOneFrameCo(callback)); break;
      case RunInfoType::WaitCondition: routine = h->StartRoutine(WaitConditionCo(condition, callback)); break;
      case RunInfoType::Repeat: routine = h->StartRoutine(RepeatCo(interval, callback)); break;
      case RunInfoType::Update: routine = h->StartRoutine(UpdateCo(callback)); break;
      case RunInfoType::Lerp: routine = h->StartRoutine(LerpCo(lerpTime, easingFunction, lerpCallback)); break;
      case RunInfoType::FixedUpdate: routine = h->StartRoutine(FixedUpdateCo(callback)); break;
    }
  }
  // Reached with a destroyed host too, so such a task is listed although it has no routine.
  MyUtils::Runner::AddRunInfo(self);
}

void RunInfo::Stop() {
  engine::Component* h = host.get();
  if (!h) return;
  if (routine.IsRunning()) h->StopRoutine(routine);
  // Clears only this object's copy; the routine holds its own, which is why it is stopped first. A
  // later Start would run without a callback.
  callback = nullptr;
}

// The parameters must stay by value: they live in the coroutine's frame, while a reference could
// dangle after the first wait.
engine::Routine RunInfo::DelayCo(float seconds, std::function<void()> callback) {
  co_await engine::WaitSeconds{seconds};
  if (callback) callback();
}

engine::Routine RunInfo::DelayOneFrameCo(std::function<void()> callback) {
  co_await engine::NextFrame{};
  if (callback) callback();
}

// Tested before any wait, so a condition that already holds runs the callback inside Start. It is
// called unchecked because Start refuses an empty one.
engine::Routine RunInfo::WaitConditionCo(std::function<bool()> condition, std::function<void()> callback) {
  while (!condition()) co_await engine::NextFrame{};
  if (callback) callback();
}

engine::Routine RunInfo::RepeatCo(float interval, std::function<void()> callback) {
  while (true) {
    if (callback) callback();
    co_await engine::WaitSeconds{interval};
  }
}

engine::Routine RunInfo::UpdateCo(std::function<void()> callback) {
  while (true) {
    if (callback) callback();
    co_await engine::NextFrame{};
  }
}

// As in UpdateCo, the first call comes at once, inside Start; only the later ones follow a fixed
// step.
engine::Routine RunInfo::FixedUpdateCo(std::function<void()> callback) {
  while (true) {
    if (callback) callback();
    co_await engine::NextFixedStep{};
  }
}

engine::Routine RunInfo::LerpCo(float time, Easings::Functions easingFunction, LerpCallback lerpCallback) {
  // A time of 0 or less has no span to ease over: deliver the end at once.
  const float speed = time > 0.0f ? 1.0f / time : 0.0f;
  // Starting at 1 skips the loop, leaving just the final call.
  float value = time > 0.0f ? 0.0f : 1.0f;
  while (value < 1.0f) {
    lerpCallback(Easings::Interpolate(value, easingFunction), false);
    // Progress grows linearly and is eased only when reported. With a time of 1 and frames of 0.4
    // the loop reports 0, 0.4 and 0.8, then leaves at 1.2.
    value += speed * engine::Time::deltaTime();
    co_await engine::NextFrame{};
  }
  // Passes exactly 1 instead of the overshot value, so the curve's end is delivered once, and only
  // this call has finished set.
  lerpCallback(Easings::Interpolate(1.0f, easingFunction), true);
}
