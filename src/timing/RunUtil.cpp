#include "timing/RunUtil.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/BlockPool.h"
#include "engine/core/Component.h"
#include "engine/core/Time.h"

namespace {

constexpr double kTimeEpsilon = 1e-5;

void RequireComponent(const engine::Component* mono, const char* operation) {
  if (!mono) throw std::invalid_argument(std::string("RunUtil::") + operation + ": no component to run on");
}

// Calls the action in `slot` without copying it: a copy of an action with large captures would
// allocate at every call. The action is moved out for the call, and a stand-in pointing at it
// fills the slot meanwhile (small enough to need no allocation). An action that aborts, clears
// or replaces itself thereby keeps its captures while it runs, and its change is kept; only a
// slot still holding the stand-in gets the action back.
template <class... Args>
void CallInPlace(std::function<void(Args...)>& slot, Args... args) {
  using Action = std::function<void(Args...)>;
  struct StandIn {
    Action* held;
    void operator()(Args... a) const { (*held)(a...); }
  };
  struct PutBack {
    Action& slot;
    Action& held;
    ~PutBack() {
      const StandIn* still = slot.template target<StandIn>();
      if (still && still->held == &held) slot = std::move(held);
    }
  };
  if (!slot) return;
  Action held = std::move(slot);
  slot = StandIn{&held};
  PutBack back{slot, held};
  held(args...);
}

// Runs are made and dropped throughout play: from the block pool, like their routines.
std::shared_ptr<Run> MakeRun() { return std::allocate_shared<Run>(engine::BlockAllocator<Run>{}); }

}  // namespace

std::shared_ptr<Run> RunUtil::RunAfter(engine::Component* mono, float time, std::function<void()> action) {
  RequireComponent(mono, "RunAfter");
  auto run = MakeRun();
  run->action = std::move(action);
  if (mono->isActiveAndEnabled()) mono->StartRoutine(AfterCo(time, run));
  return run;
}

std::shared_ptr<Run> RunUtil::RunEachFrame(engine::Component* mono, std::function<void()> action) {
  RequireComponent(mono, "RunEachFrame");
  auto run = MakeRun();
  run->action = std::move(action);
  if (mono->isActiveAndEnabled()) mono->StartRoutine(EachFrameCo(run));
  return run;
}

std::shared_ptr<Run> RunUtil::RunLerp(engine::Component* mono, float duration, std::function<void(float)> action,
                                      std::function<void()> callback) {
  RequireComponent(mono, "RunLerp");
  auto run = MakeRun();
  run->lerpAction = std::move(action);
  if (mono->isActiveAndEnabled()) mono->StartRoutine(LerpCo(duration, run, std::move(callback)));
  return run;
}

std::shared_ptr<Run> RunUtil::RunEvery(engine::Component* mono, float duration, std::function<void()> action) {
  RequireComponent(mono, "RunEvery");
  auto run = MakeRun();
  run->action = std::move(action);
  if (mono->isActiveAndEnabled()) mono->StartRoutine(EveryCo(duration, run));
  return run;
}

std::shared_ptr<Run> RunUtil::RunDelayFrame(engine::Component* mono, int frame, std::function<void()> action) {
  RequireComponent(mono, "RunDelayFrame");
  auto run = MakeRun();
  run->action = std::move(action);
  if (mono->isActiveAndEnabled()) mono->StartRoutine(DelayFrameCo(frame, run));
  return run;
}

void RunUtil::Abort(const std::shared_ptr<Run>& run) {
  if (!run) return;
  // `run` may be a reference into one of the actions' own captures: hold the Run here.
  std::shared_ptr<Run> keep = run;
  keep->action = nullptr;
  keep->lerpAction = nullptr;
}

// `run` may be a reference into the action's own captures: hold the Run while it runs.
void RunUtil::Do(const std::shared_ptr<Run>& run) {
  if (!run) return;
  std::shared_ptr<Run> keep = run;
  CallInPlace(keep->action);
}

void RunUtil::Lerp(const std::shared_ptr<Run>& run, float t) {
  if (!run) return;
  std::shared_ptr<Run> keep = run;
  CallInPlace(keep->lerpAction, t);
}

bool RunUtil::CanDo(const std::shared_ptr<Run>& run) { return run && run->action; }

bool RunUtil::CanLerp(const std::shared_ptr<Run>& run) { return run && run->lerpAction; }

engine::Routine RunUtil::AfterCo(float time, std::shared_ptr<Run> run) {
  co_await engine::WaitSeconds{time};
  CallInPlace(run->action);
}

engine::Routine RunUtil::EachFrameCo(std::shared_ptr<Run> run) {
  while (run->action) {
    CallInPlace(run->action);
    co_await engine::NextFrame{};
  }
}

engine::Routine RunUtil::LerpCo(float duration, std::shared_ptr<Run> run, std::function<void()> callback) {
  double elapsed = 0.0;
  bool first = true;
  while (true) {
    if (!first && !run->Pause()) elapsed += engine::Time::deltaTime();
    first = false;
    if (!run->lerpAction) break;
    // Summed float frame times fall short of a round duration by a hair; within kTimeEpsilon
    // the duration is reached, so the lerp ends in the same frame as a wait of that time.
    const float t = duration <= 0.0f || elapsed + kTimeEpsilon >= duration
                        ? 1.0f
                        : std::clamp(static_cast<float>(elapsed / duration), 0.0f, 1.0f);
    CallInPlace(run->lerpAction, t);
    if (t >= 1.0f) break;
    co_await engine::NextFrame{};
  }
  if (callback) callback();  // the routine owns it: nothing can clear it while it runs
}

engine::Routine RunUtil::EveryCo(float duration, std::shared_ptr<Run> run) {
  while (run->action) {
    if (!run->Pause()) CallInPlace(run->action);
    co_await engine::WaitSeconds{duration};
  }
}

engine::Routine RunUtil::DelayFrameCo(int frame, std::shared_ptr<Run> run) {
  for (int counter = 0; counter < frame; ++counter) co_await engine::NextFrame{};
  CallInPlace(run->action);
}
