// The engine module that owns every tween and advances them after the frame hooks.
#pragma once

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/tween/Ease.h"
#include "engine/core/EngineModule.h"
#include "engine/core/Handle.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class AlphaGraphic;
class Transform;

// One per engine (Engine::GetOrAddModule). Tweens live in stable slots that are reused; a slot
// freed while tweens are advancing is recycled only after the pass, so a callback may kill or
// start tweens, its own included, at any time. A pass visits the live slots alone, in slot
// order, found from a bit per slot: the pool reserved for the UI's pops costs a frame nothing.
class TweenRunner : public EngineModule {
 public:
  enum class Kind { Value, Scale, LocalMove, LocalMoveY, Alpha, Call };

  struct Setup {
    Kind kind = Kind::Value;
    const Object* target = nullptr;
    Transform* transform = nullptr;
    AlphaGraphic* graphic = nullptr;
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    float duration = 0.0f;
    std::function<void(float)> setter;  // Value
    std::function<void()> call;         // Call
  };

  TweenRunner();
  ~TweenRunner() override;

  void Reserve(size_t capacity);
  TweenHandle Add(Setup setup);
  int Kill(const Object* target);
  int activeCount() const;

  // For TweenHandle: the live record behind a handle, or nullptr.
  struct Record;
  Record* Find(const TweenHandle& handle);
  void SetEase(Record& r, Ease ease);
  void SetIgnoreTimeScale(Record& r, bool ignore);
  void SetDelay(Record& r, float seconds);
  void SetOnComplete(Record& r, std::function<void()> action);
  void SetTarget(Record& r, const Object& target);
  void Kill(Record& r);

  void AfterFrame() override;
  void Shutdown() override;

 private:
  void Begin(Record& r);
  void Apply(Record& r, float eased, bool last);
  void Retire(uint32_t slot);
  void Recycle();
  void MarkLive(uint32_t slot, bool live);
  // The first live slot at or after `from` (records_.size() when none), read from the bits as
  // they are now, so a pass sees the kills and starts made by the callbacks before it.
  uint32_t NextLive(uint32_t from) const;

  uint64_t epoch_;
  std::vector<std::unique_ptr<Record>> records_;
  std::vector<uint64_t> live_;  // one bit per slot, set while its record is active
  std::vector<uint32_t> free_;
  std::vector<uint32_t> retired_;
  int active_ = 0;
};

}  // namespace engine
