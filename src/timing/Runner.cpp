#include "timing/Runner.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/BlockPool.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "foundation/MonoEventHandlerExt.h"
#include "timing/RunController.h"

namespace {

// Frame times are floats; their sums miss a round delay by a hair. A wait is over once it is
// this close, so "the frame in which the summed times reach the delay" means what it says.
constexpr double kTimeEpsilon = 1e-5;

}  // namespace

// ---- static operations -----------------------------------------------------------------------

// Runners come and go throughout play: from the block pool, like their routines.
Runner::Ptr Runner::Make() { return std::allocate_shared<Runner>(engine::BlockAllocator<Runner>{}, Key{}); }

Runner::Ptr Runner::Delay(float delay, Action action) { return Delay(delay, false, std::move(action)); }

Runner::Ptr Runner::Delay(float delay, bool skipTimeScale, Action action) {
  return Make()->ExecuteDelay(delay, skipTimeScale, std::move(action));
}

Runner::Ptr Runner::Update(Action action) { return Make()->ExecuteUpdate(std::move(action)); }

// The condition is first tested one frame after the start, because UpdateCo waits before its first
// call.
Runner::Ptr Runner::UpdateUntil(Condition condition, Action onSuccess) {
  if (!condition) throw std::invalid_argument("Runner::UpdateUntil needs a condition");
  Ptr runner = Make();
  Runner* self = runner.get();  // the routine that calls this holds the runner
  return runner->ExecuteUpdate([self, condition = std::move(condition), onSuccess = std::move(onSuccess)] {
    if (!condition()) return;
    // Set before onSuccess so that UpdateCo leaves its loop in this same frame and the condition
    // is not tested again. For that reason onSuccess is called directly: CallAction would refuse
    // it on a stopped runner.
    self->_stop = true;
    if (onSuccess) onSuccess();
  });
}

Runner::Ptr Runner::DelayFrame(int frame, Action action) { return Make()->ExecuteDelayFrame(frame, std::move(action)); }

Runner::Ptr Runner::DelayOneFrame(Action action) { return DelayFrame(1, std::move(action)); }

// The shorter overloads end here; they fill in scaled time and, where no range is given, 0 to 1.
Runner::Ptr Runner::UpdateValue(float from, float to, float time, bool skipTimeScale, ValueAction action,
                                Action onSuccess) {
  return Make()->ExecuteUpdateValue(from, to, time, skipTimeScale, std::move(action), std::move(onSuccess));
}

Runner::Ptr Runner::UpdateValue(float from, float to, float time, ValueAction action, Action onSuccess) {
  return UpdateValue(from, to, time, false, std::move(action), std::move(onSuccess));
}

Runner::Ptr Runner::UpdateValue(float time, ValueAction action, Action onSuccess) {
  return UpdateValue(0.0f, 1.0f, time, false, std::move(action), std::move(onSuccess));
}

Runner::Ptr Runner::UpdateValue(float time, bool skipTimeScale, ValueAction action, Action onSuccess) {
  return UpdateValue(0.0f, 1.0f, time, skipTimeScale, std::move(action), std::move(onSuccess));
}

Runner::Ptr Runner::UpdateInterval(float interval, bool skipTimeScale, Action action) {
  return Make()->ExecuteUpdateInterval(interval, skipTimeScale, std::move(action));
}

Runner::Ptr Runner::UpdateInterval(float interval, Action action) {
  return UpdateInterval(interval, false, std::move(action));
}

// ---- operations on a runner ------------------------------------------------------------------

void Runner::Stop() { _stop = true; }

// Ties the runner to the component in two ways: the liveness record of its scene object, read at
// every NotStop, and a queued handler that calls Stop. Repeated calls add further ties, and the
// loss of any one of them stops the runner. An empty handle adds none. The handler owns a Ptr, so
// it can keep the runner in memory after its routine has ended.
Runner::Ptr Runner::StopOnDestroy(const engine::Handle<engine::Component>& mono) {
  if (engine::Component* c = mono.get()) {
    _stopWith.push_back(c->sceneObject().liveness());
    MonoEventHandlerExt::QueueOnDestroy(c, [self = shared_from_this()] { self->Stop(); });
  }
  return shared_from_this();
}

// Like the other Execute methods it needs a runner owned by a std::shared_ptr, as Make provides,
// because shared_from_this throws otherwise. Several routines started on one runner share its stop
// state.
Runner::Ptr Runner::ExecuteDelay(float delay, bool skipTimeScale, Action action) {
  Start(DelayCo(shared_from_this(), delay, skipTimeScale, std::move(action)));
  return shared_from_this();
}

Runner::Ptr Runner::ExecuteUpdateInterval(float interval, bool skipTimeScale, Action action) {
  Start(UpdateIntervalCo(shared_from_this(), interval, skipTimeScale, std::move(action)));
  return shared_from_this();
}

Runner::Ptr Runner::ExecuteUpdate(Action action) {
  Start(UpdateCo(shared_from_this(), std::move(action)));
  return shared_from_this();
}

Runner::Ptr Runner::ExecuteDelayFrame(int frame, Action action) {
  Start(DelayFrameCo(shared_from_this(), frame, std::move(action)));
  return shared_from_this();
}

Runner::Ptr Runner::ExecuteUpdateValue(float from, float to, float time, bool skipTimeScale, ValueAction action,
                                       Action onSuccess) {
  Start(UpdateValueCo(shared_from_this(), from, to, time, skipTimeScale, std::move(action), std::move(onSuccess)));
  return shared_from_this();
}

// ---- helpers ---------------------------------------------------------------------------------

bool Runner::NotStop() const {
  if (_stop) return false;
  // Polls the tied objects, so a destroyed one counts as a stop even before its handler has run.
  for (const auto& alive : _stopWith) {
    if (!alive->alive) return false;
  }
  return true;
}

void Runner::CallAction(const Action& action) const {
  // Tested right before the call, so a stop made since the last wait still holds the action back.
  if (action && NotStop()) action();
}

void Runner::CallAction(const ValueAction& action, float value) const {
  if (action && NotStop()) action(value);
}

float Runner::GetDeltaTime(bool skipTimeScale) {
  // Unscaled time goes on while the game's time scale is 0, so such runners continue through a
  // pause made that way.
  return skipTimeScale ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
}

void Runner::Start(engine::Routine routine) {
  RunController* host = RunController::Instance();
  // On a host that is switched off the routine is not started, yet the caller still gets its
  // runner back; the log entry is the only sign.
  if (!host->enabled() || !host->sceneObject().activeInHierarchy()) {
    engine::Log::Error("Runner: the RunController host is switched off; this runner does nothing");
    return;
  }
  host->StartRoutine(std::move(routine));
}

// ---- routines --------------------------------------------------------------------------------

engine::Routine Runner::DelayCo(Ptr self, float delay, bool skipTimeScale, Action action) {
  double remaining = delay;
  if (!self->NotStop()) co_return;
  // A delay of 0 or less skips the loop, and the action runs inside the starting call. With a
  // delay of 0.5 and frames of 0.2, `remaining` goes 0.3, 0.1, -0.1 and the action runs on the
  // third frame.
  while (remaining > kTimeEpsilon) {
    co_await engine::NextFrame{};
    remaining -= GetDeltaTime(skipTimeScale);
    if (!self->NotStop()) co_return;
  }
  self->CallAction(action);
}

engine::Routine Runner::UpdateCo(Ptr self, Action action) {
  if (!self->NotStop()) co_return;
  for (;;) {
    // Waiting first means that the caller already has the runner, and can chain StopOnDestroy,
    // before the first action.
    co_await engine::NextFrame{};
    self->CallAction(action);
    if (!self->NotStop()) co_return;
  }
}

engine::Routine Runner::DelayFrameCo(Ptr self, int frame, Action action) {
  // A stop does not cut the count short: the routine waits out its frames and CallAction then
  // drops the action. A count of 0 or less runs it at once.
  for (int counter = 0; counter < frame; ++counter) co_await engine::NextFrame{};
  self->CallAction(action);
}

engine::Routine Runner::UpdateIntervalCo(Ptr self, float interval, bool skipTimeScale, Action action) {
  double remaining = interval;
  // The first call comes inside the starting operation, before the caller can stop this runner or
  // tie it to a component.
  self->CallAction(action);
  if (!self->NotStop()) co_return;
  for (;;) {
    co_await engine::NextFrame{};
    remaining -= GetDeltaTime(skipTimeScale);
    if (remaining <= kTimeEpsilon) {
      self->CallAction(action);
      // Restarts from the full interval, so time past the mark is not carried over and a long
      // frame gives one call, not several. With an interval of 0.25 and frames of 0.1, the calls
      // after the first come at about 0.3 and 0.6 seconds.
      remaining = interval;
    }
    if (!self->NotStop()) co_return;
  }
}

engine::Routine Runner::UpdateValueCo(Ptr self, float from, float to, float time, bool skipTimeScale,
                                      ValueAction action, Action onSuccess) {
  if (time > 0) {
    double elapsed = 0;
    self->CallAction(action, from);
    while (self->NotStop()) {
      co_await engine::NextFrame{};
      elapsed += GetDeltaTime(skipTimeScale);
      const float t = elapsed + kTimeEpsilon >= time ? 1.0f
                                                     : std::clamp(static_cast<float>(elapsed / time), 0.0f, 1.0f);
      self->CallAction(action, from + (to - from) * t);
      if (t >= 1.0f) break;
    }
  } else {
    self->CallAction(action, to);
  }
  if (onSuccess && self->NotStop()) onSuccess();
}
