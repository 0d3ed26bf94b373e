/*
 * Forwards each call on a handle to the runner's record of that tween. WithRecord looks the record
 * up afresh every time and no pointer is kept, so a stale handle simply does nothing. The setters
 * return the handle in either case, which keeps a chain of calls going.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/core/Engine.h"
#include "engine/tween/TweenRunner.h"

namespace engine {
namespace {

// The runner and the live record behind a handle; both null once either is gone.
template <class F>
void WithRecord(const TweenHandle& h, F&& f) {
  if (!Engine::HasCurrent()) return;
  // Only looks for the runner: using an old handle must not add one to an engine that has none.
  TweenRunner* runner = Engine::Current().FindModule<TweenRunner>();
  if (!runner) return;
  if (TweenRunner::Record* r = runner->Find(h)) f(*runner, *r);
}

}  // namespace

TweenHandle& TweenHandle::SetEase(Ease ease) {
  WithRecord(*this, [&](TweenRunner& t, TweenRunner::Record& r) { t.SetEase(r, ease); });
  return *this;
}

TweenHandle& TweenHandle::SetIgnoreTimeScale(bool ignore) {
  WithRecord(*this, [&](TweenRunner& t, TweenRunner::Record& r) { t.SetIgnoreTimeScale(r, ignore); });
  return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
  WithRecord(*this, [&](TweenRunner& t, TweenRunner::Record& r) { t.SetDelay(r, seconds); });
  return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> action) {
  // With no live record the lambda does not run, and the action is dropped without being called.
  WithRecord(*this, [&](TweenRunner& t, TweenRunner::Record& r) { t.SetOnComplete(r, std::move(action)); });
  return *this;
}

TweenHandle& TweenHandle::SetTarget(const Object& target) {
  WithRecord(*this, [&](TweenRunner& t, TweenRunner::Record& r) { t.SetTarget(r, target); });
  return *this;
}

void TweenHandle::Kill() {
  WithRecord(*this, [](TweenRunner& t, TweenRunner::Record& r) { t.Kill(r); });
}

bool TweenHandle::IsActive() const {
  bool active = false;
  // Being called at all is the answer, since WithRecord runs the function only for a live record.
  WithRecord(*this, [&](TweenRunner&, TweenRunner::Record&) { active = true; });
  return active;
}

}  // namespace engine
