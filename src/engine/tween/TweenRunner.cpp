/*
 * Runs tweens out of a pool of reusable slots. Add fills a slot and returns a handle made of the
 * runner's epoch, the slot and the slot's generation, and the handle's later calls reach the
 * record through Find. AfterFrame walks the live slots, waits out delays, takes start values,
 * applies the eased step and runs the final callbacks. Stopping a tween has two stages: Retire
 * makes it dead to handles and passes at once, while Recycle drops its functions and frees the
 * slot after the walk, so a callback is not destroyed while it runs.
 */
#include "engine/tween/TweenRunner.h"

#include <algorithm>
#include <bit>
#include <exception>
#include <string>

#include "engine/tween/AlphaGraphic.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

// Held by unique_ptr, so a record keeps its address when a callback starts a tween and records_
// grows in the middle of a pass.
struct TweenRunner::Record {
  uint32_t slot = 0;
  uint32_t generation = 0;
  bool active = false;   // running or waiting for its delay
  bool started = false;  // the delay is over and the start values are taken
  Setup setup;
  std::shared_ptr<Liveness> liveness;  // of the target; none: untied
  int64_t createdFrame = 0;
  float delay = 0.0f;
  float elapsed = 0.0f;
  Ease ease = Ease::OutQuad;
  bool ignoreTimeScale = false;
  std::function<void()> onComplete;
};

namespace {

// The first runner gets 1, so a default handle, whose epoch is 0, matches no runner, and a handle
// from an earlier runner fails even when its slot and generation fit.
uint64_t g_epoch = 0;

// A tween callback that throws is logged and the other tweens go on, as with component hooks.
template <class F>
bool Guarded(const char* what, F&& f) {
  try {
    f();
    return true;
  } catch (const std::exception& e) {
    Log::Error(std::string("Tween ") + what + " failed: " + e.what());
    return false;
  }
}

}  // namespace

TweenRunner::TweenRunner() : epoch_(++g_epoch) {}

// Slot 70 is bit 6 of word 1. The vector grows when the word is not there yet.
void TweenRunner::MarkLive(uint32_t slot, bool live) {
  const size_t word = slot / 64;
  if (word >= live_.size()) live_.resize(word + 1, 0);
  const uint64_t bit = uint64_t{1} << (slot % 64);
  live_[word] = live ? live_[word] | bit : live_[word] & ~bit;
}

uint32_t TweenRunner::NextLive(uint32_t from) const {
  const auto end = static_cast<uint32_t>(records_.size());
  for (size_t word = from / 64; word < live_.size(); ++word) {
    uint64_t bits = live_[word];
    // In the first word the bits below `from` are cleared: from 70 keeps bits 6 to 63 of word 1.
    // Later words are read whole.
    if (word == from / 64) bits &= ~uint64_t{0} << (from % 64);
    if (bits) return std::min(end, static_cast<uint32_t>(word * 64 + static_cast<size_t>(std::countr_zero(bits))));
  }
  return end;
}

TweenRunner::~TweenRunner() = default;

void TweenRunner::Reserve(size_t capacity) {
  records_.reserve(capacity);
  free_.reserve(capacity);
  retired_.reserve(capacity);
  live_.reserve((capacity + 63) / 64);
  // Free slots are a stack, so the last one made here is handed out first. The room reserved in
  // retired_ and free_ keeps stopping and recycling from allocating up to this capacity.
  while (records_.size() < capacity) {
    free_.push_back(static_cast<uint32_t>(records_.size()));
    records_.push_back(std::make_unique<Record>());
    records_.back()->slot = free_.back();
  }
  if (!records_.empty()) MarkLive(static_cast<uint32_t>(records_.size() - 1), false);  // the bits' room
}

TweenHandle TweenRunner::Add(Setup setup) {
  uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<uint32_t>(records_.size());
    records_.push_back(std::make_unique<Record>());
    records_.back()->slot = slot;
  }
  Record& r = *records_[slot];
  r.active = true;
  MarkLive(slot, true);
  r.started = false;
  // Shared with the target, so the alive flag can still be read once the target itself is gone.
  r.liveness = setup.target ? setup.target->liveness() : nullptr;
  r.setup = std::move(setup);
  r.createdFrame = Engine::Current().frameCount();
  r.delay = 0.0f;
  r.elapsed = 0.0f;
  r.ease = Ease::OutQuad;
  r.ignoreTimeScale = false;
  r.onComplete = nullptr;
  ++active_;
  return TweenHandle(epoch_, slot, r.generation);
}

TweenRunner::Record* TweenRunner::Find(const TweenHandle& handle) {
  if (handle.epoch_ != epoch_ || handle.slot_ >= records_.size()) return nullptr;
  Record* r = records_[handle.slot_].get();
  // Retire raises the generation, so a handle to the slot's previous tween finds nothing even
  // after the slot is taken again.
  return r->active && r->generation == handle.generation_ ? r : nullptr;
}

void TweenRunner::SetEase(Record& r, Ease ease) { r.ease = ease; }

void TweenRunner::SetIgnoreTimeScale(Record& r, bool ignore) { r.ignoreTimeScale = ignore; }

void TweenRunner::SetDelay(Record& r, float seconds) {
  // A delay set after the tween has begun is ignored.
  if (!r.started) r.delay = seconds;
}

void TweenRunner::SetOnComplete(Record& r, std::function<void()> action) { r.onComplete = std::move(action); }

void TweenRunner::SetTarget(Record& r, const Object& target) {
  r.setup.target = &target;
  r.liveness = target.liveness();
}

void TweenRunner::Kill(Record& r) { Retire(r.slot); }

int TweenRunner::Kill(const Object* target) {
  if (!target) return 0;
  int killed = 0;
  for (uint32_t i = NextLive(0); i < records_.size(); i = NextLive(i + 1)) {
    // Compares addresses without reading through them.
    if (records_[i]->setup.target == target) {
      Retire(i);
      ++killed;
    }
  }
  return killed;
}

int TweenRunner::activeCount() const { return active_; }

void TweenRunner::Retire(uint32_t slot) {
  Record& r = *records_[slot];
  // A second stop in the same pass does nothing; otherwise the slot would enter free_ twice and
  // two tweens would share it.
  if (!r.active) return;
  r.active = false;
  MarkLive(slot, false);
  ++r.generation;  // handles go stale at once
  --active_;
  retired_.push_back(slot);
}

// Clearing the functions may run destructors of their captures: only between passes.
void TweenRunner::Recycle() {
  for (uint32_t slot : retired_) {
    Record& r = *records_[slot];
    r.setup = Setup{};
    r.liveness.reset();
    r.onComplete = nullptr;
    free_.push_back(slot);
  }
  retired_.clear();
}

// Called when the delay runs out, so the motion starts from where the target is by then and not
// from where it was when the tween was made.
void TweenRunner::Begin(Record& r) {
  r.started = true;
  switch (r.setup.kind) {
    case Kind::Scale: r.setup.from = r.setup.transform->localScale(); break;
    case Kind::LocalMove: r.setup.from = r.setup.transform->localPosition(); break;
    case Kind::LocalMoveY: r.setup.from.y = r.setup.transform->localPosition().y; break;
    case Kind::Alpha: r.setup.from.x = r.setup.graphic->alpha(); break;
    case Kind::Value:
    case Kind::Call: break;
  }
}

void TweenRunner::Apply(Record& r, float eased, bool last) {
  const Setup& s = r.setup;
  // The last step returns `b` itself, because a + (b - a) can miss it by a rounding error.
  auto mix = [&](const glm::vec3& a, const glm::vec3& b) { return last ? b : a + (b - a) * eased; };
  switch (s.kind) {
    case Kind::Value:
      // A setter that kills its own tween is safe: the slot keeps it until the pass ends.
      if (s.setter) s.setter(last ? s.to.x : s.from.x + (s.to.x - s.from.x) * eased);
      break;
    case Kind::Scale: s.transform->SetLocalScale(mix(s.from, s.to)); break;
    case Kind::LocalMove: s.transform->SetLocalPosition(mix(s.from, s.to)); break;
    case Kind::LocalMoveY: {
      // Read afresh at each step, so changes others made to x and z since the last one are kept.
      glm::vec3 p = s.transform->localPosition();
      p.y = last ? s.to.y : s.from.y + (s.to.y - s.from.y) * eased;
      s.transform->SetLocalPosition(p);
      break;
    }
    case Kind::Alpha: s.graphic->SetAlpha(last ? s.to.x : s.from.x + (s.to.x - s.from.x) * eased); break;
    case Kind::Call: break;
  }
}

void TweenRunner::AfterFrame() {
  Engine& e = Engine::Current();
  const int64_t frame = e.frameCount();
  // Tweens started during the pass wait for the next frame, in whichever slot they took.
  const auto count = static_cast<uint32_t>(records_.size());
  for (uint32_t i = NextLive(0); i < count; i = NextLive(i + 1)) {
    Record& r = *records_[i];
    if (r.createdFrame == frame) continue;
    if (r.liveness && !r.liveness->alive) {
      Retire(i);
      continue;
    }
    float dt = r.ignoreTimeScale ? e.unscaledDeltaTime() : e.deltaTime();
    if (!r.started) {
      // With 0.1 s of delay left and a frame of 0.25 s, the delay becomes -0.15 and the tween
      // begins with 0.15 s already elapsed. Without a delay the whole frame counts.
      r.delay -= dt;
      if (r.delay > 0.0f) continue;
      dt = -r.delay;  // the part of this frame after the delay ran out
      r.delay = 0.0f;
      Begin(r);
    }
    r.elapsed += dt;
    // A duration of zero or less goes straight to the end and is not divided by.
    const float t = r.setup.duration > 0.0f ? std::min(r.elapsed / r.setup.duration, 1.0f) : 1.0f;
    const bool last = t >= 1.0f;
    // The step may kill its own tween, which shows as a changed generation. The record stays valid
    // to read, since its slot is not reused before Recycle.
    const uint32_t generation = r.generation;
    if (!Guarded("step", [&] { Apply(r, EaseValue(r.ease, t), last); })) {
      Retire(i);  // a failing step would fail again every frame
      continue;
    }
    if (r.generation != generation || !last) continue;  // killed by its own step, or not done
    // The step itself may have destroyed the target, and then no completion runs.
    if (r.liveness && !r.liveness->alive) {
      Retire(i);
      continue;
    }
    // Moved out and retired before they run, so the tween's handle is already stale inside its own
    // callbacks. A delayed call that throws does not hold back the completion.
    std::function<void()> call = std::move(r.setup.call);
    std::function<void()> done = std::move(r.onComplete);
    Retire(i);
    if (call) Guarded("delayed call", call);
    if (done) Guarded("completion", done);
  }
  Recycle();
}

void TweenRunner::Shutdown() {
  // Stops the tweens without running their completions.
  for (uint32_t i = NextLive(0); i < records_.size(); i = NextLive(i + 1)) Retire(i);
  Recycle();
}

}  // namespace engine
