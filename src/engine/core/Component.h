// Base of every behaviour attached to a scene object, with the engine's life-cycle hooks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/core/FrameHook.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {

class SceneObject;
class Transform;
class Collider;
struct Collision;

// Hook order over a component's life: OnCreated (when added, or when its object first becomes
// active), OnEnabled, OnFirstFrame (before its first OnFrame), then per frame OnFixedStep (per
// physics step), OnFrame, OnAfterFrame; OnDisabled when it or its object is switched off;
// OnDestroyed last. A component receives per-frame hooks only while enabled and its object is
// active in the hierarchy. Owned by its SceneObject.
class Component : public Object {
 public:
  ~Component() override;

  SceneObject& sceneObject() const { return *owner_; }
  Transform& transform() const;  // inline, in SceneObject.h
  const std::string& tag() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // A resting component is passed over by the per-frame walks (OnFixedStep, OnFrame,
  // OnAfterFrame), exactly as if each of its hooks returned at once; it stays enabled, and its
  // other hooks and its routines go on. For a component with nothing to do for a while (a pooled
  // object waiting hidden), so that it costs the walks nothing. Woken, it is reached by a walk
  // under way if the walk has not yet passed its place, as a hook testing the same state would be.
  bool resting() const { return resting_; }
  void SetResting(bool resting);

  template <class T>
  T* GetComponent() const;

  // Starts a frame routine owned by this component; its first step runs before this returns.
  // On an inactive or disabled component nothing runs and an empty handle is returned. The
  // routine ends when this component is destroyed or its object deactivated; disabling this
  // component later leaves it running.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& routine);
  void StopAllRoutines();

  // Removes this component at the end of the frame, or at once.
  void Destroy();
  void DestroyNow();

  virtual void OnCreated() {}
  virtual void OnEnabled() {}
  virtual void OnFirstFrame() {}
  // The per-frame hooks. A component joins the walks of those its class overrides (see
  // detail::FrameHooksOf). Each base body tells the engine the component has no such hook, which
  // then leaves it out of that walk for good: an override calls it to give its hook up.
  virtual void OnFixedStep();
  virtual void OnFrame();
  virtual void OnAfterFrame();
  virtual void OnDisabled() {}
  virtual void OnDestroyed() {}
  virtual void OnTriggerEntered(Collider& /*other*/) {}
  virtual void OnCollisionEntered(const Collision& /*collision*/) {}
  virtual void OnApplicationPaused(bool /*paused*/) {}
  virtual void OnApplicationQuitting() {}

 private:
  friend class SceneObject;
  friend class Engine;
  friend class HookLists;

  SceneObject* owner_ = nullptr;
  uint8_t hooks_ = AllFrameHookBits();  // the ones it has: AddComponent sets those of its class
  uint64_t order_ = 0;                  // creation order, which the per-frame hooks follow
  bool enabled_ = true;
  bool created_ = false;  // OnCreated has run
  bool live_ = false;     // OnEnabled has run without a matching OnDisabled
  bool started_ = false;  // OnFirstFrame has run
  bool destroying_ = false;
  bool resting_ = false;
  size_t slot_ = 0;  // index in the engine's component list

  void GiveUpHook(FrameHook hook);
};

namespace detail {
// The per-frame hooks class T overrides, found from the class of the member each names: a hook
// T does not override is Component's own.
template <class T>
constexpr uint8_t FrameHooksOf() {
  using Hook = void (Component::*)();
  uint8_t bits = 0;
  if constexpr (!std::is_same_v<decltype(&T::OnFixedStep), Hook>) bits |= HookBit(FrameHook::FixedStep);
  if constexpr (!std::is_same_v<decltype(&T::OnFrame), Hook>) bits |= HookBit(FrameHook::Frame);
  if constexpr (!std::is_same_v<decltype(&T::OnAfterFrame), Hook>) bits |= HookBit(FrameHook::AfterFrame);
  return bits;
}
}  // namespace detail

}  // namespace engine

// SceneObject.h defines Component::GetComponent once both classes are complete.
#include "engine/core/SceneObject.h"
