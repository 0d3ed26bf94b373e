// Chainable settings of one started tween, and the way to stop it.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"

namespace engine {

class Object;

// A copyable reference to a tween; once the tween has finished or been killed every call is a
// no-op and IsActive() is false. Settings take effect from the next step of the tween.
class TweenHandle {
 public:
  TweenHandle() = default;

  TweenHandle& SetEase(Ease ease);
  // Advance by real frame time, so the tween runs on while the game is slowed or paused.
  TweenHandle& SetIgnoreTimeScale(bool ignore = true);
  // Seconds to wait before the tween begins; start values are taken when it begins.
  TweenHandle& SetDelay(float seconds);
  // Runs once after the last step, unless the tween is killed or its target destroyed first.
  TweenHandle& OnComplete(std::function<void()> action);
  // Ties the tween to `target`: it ends silently once `target` is destroyed, and
  // Tween::Kill(target) reaches it.
  TweenHandle& SetTarget(const Object& target);
  // Stops the tween where it stands, without completion.
  void Kill();
  bool IsActive() const;

 private:
  friend class TweenRunner;
  TweenHandle(uint64_t epoch, uint32_t slot, uint32_t generation)
      : epoch_(epoch), slot_(slot), generation_(generation) {}

  uint64_t epoch_ = 0;  // which runner made it: handles outlive engines in tests
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace engine
