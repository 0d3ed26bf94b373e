#include "timing/RunnerExtension.h"

Runner::Ptr RunnerExtension::Delay(const Mono& mono, float delay, bool skipTimeScale, Runner::Action action) {
  return Runner::Delay(delay, skipTimeScale, std::move(action))->StopOnDestroy(mono);
}

Runner::Ptr RunnerExtension::Delay(const Mono& mono, float delay, Runner::Action action) {
  return Runner::Delay(delay, std::move(action))->StopOnDestroy(mono);
}

Runner::Ptr RunnerExtension::Update(const Mono& mono, Runner::Action action) {
  return Runner::Update(std::move(action))->StopOnDestroy(mono);
}

Runner::Ptr RunnerExtension::UpdateUntil(const Mono& mono, Runner::Condition condition, Runner::Action onSuccess) {
  return Runner::UpdateUntil(std::move(condition), std::move(onSuccess))->StopOnDestroy(mono);
}

// With frame 0 the action has already run when the binding is made; with 3 it is dropped if mono's
// object ends during the wait.
Runner::Ptr RunnerExtension::DelayFrame(const Mono& mono, int frame, Runner::Action action) {
  return Runner::DelayFrame(frame, std::move(action))->StopOnDestroy(mono);
}

Runner::Ptr RunnerExtension::DelayOneFrame(const Mono& mono, Runner::Action action) {
  return Runner::DelayOneFrame(std::move(action))->StopOnDestroy(mono);
}

// Going from 0 to 10 over 2 seconds, action(0) comes before the binding. If mono's object is
// destroyed after 1 second, neither the value 10 nor onSuccess is delivered.
Runner::Ptr RunnerExtension::UpdateValue(const Mono& mono, float from, float to, float time, bool skipTimeScale,
                                         Runner::ValueAction action, Runner::Action onSuccess) {
  return Runner::UpdateValue(from, to, time, skipTimeScale, std::move(action), std::move(onSuccess))
      ->StopOnDestroy(mono);
}

Runner::Ptr RunnerExtension::UpdateValue(const Mono& mono, float from, float to, float time, Runner::ValueAction action,
                                         Runner::Action onSuccess) {
  return Runner::UpdateValue(from, to, time, std::move(action), std::move(onSuccess))->StopOnDestroy(mono);
}

Runner::Ptr RunnerExtension::UpdateInterval(const Mono& mono, float interval, bool skipTimeScale,
                                            Runner::Action action) {
  return Runner::UpdateInterval(interval, skipTimeScale, std::move(action))->StopOnDestroy(mono);
}

Runner::Ptr RunnerExtension::UpdateInterval(const Mono& mono, float interval, Runner::Action action) {
  return Runner::UpdateInterval(interval, std::move(action))->StopOnDestroy(mono);
}
