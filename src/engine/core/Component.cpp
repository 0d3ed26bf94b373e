#include "engine/core/Component.h"

#include "engine/core/Engine.h"

namespace engine {

Component::~Component() = default;

const std::string& Component::tag() const { return owner_->tag(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before creation only the flag changes; ActivateComponent reads it once OnCreated has run.
  if (!created_) return;
  Engine& e = Engine::Current();
  if (enabled) {
    e.ActivateComponent(this);
  } else {
    e.DeactivateComponent(this);
  }
}

bool Component::isActiveAndEnabled() const { return live_; }

void Component::OnFixedStep() { GiveUpHook(FrameHook::FixedStep); }
void Component::OnFrame() { GiveUpHook(FrameHook::Frame); }
void Component::OnAfterFrame() { GiveUpHook(FrameHook::AfterFrame); }

void Component::GiveUpHook(FrameHook hook) {
  if (!(hooks_ & HookBit(hook))) return;
  hooks_ &= ~HookBit(hook);
  // Live and started, it is in that walk's list (one still waiting to join reads the mask).
  if (live_ && started_) Engine::Current().hookLists_.Drop(this, hook);
}

void Component::SetResting(bool resting) {
  if (resting_ == resting) return;
  resting_ = resting;
  // Live and started, it is in the walks' lists or about to join them (which reads the flag).
  if (live_ && started_) Engine::Current().hookLists_.Rest(this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  return Engine::Current().StartRoutine(this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& routine) {
  auto s = routine.state().lock();
  // A routine that is gone or has another owner is left alone.
  if (s && s->owner == this) Engine::Current().StopRoutine(s);
}

void Component::StopAllRoutines() { Engine::Current().StopRoutines(this); }

void Component::Destroy() { Engine::Current().QueueDestroy(this); }

void Component::DestroyNow() { Engine::Current().DestroyComponentNow(this); }

}  // namespace engine
