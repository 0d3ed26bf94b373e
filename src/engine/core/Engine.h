// The engine: owns every scene object and its components, and runs the frame loop over them,
// their per-frame hooks (HookLists) and their routines (RoutineScheduler).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/core/HookLists.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

class Component;
class SceneObject;

namespace detail {
size_t NewModuleKey();
// A small number per module type, for the engine's lookup cache.
template <class M>
size_t ModuleKey() {
  static const size_t key = NewModuleKey();
  return key;
}
}  // namespace detail

// One frame, in order:
//  0. a pending scene load;
//  1. input (modules' PollInput), log lines from other threads;
//  2. fixed steps for the accrued scaled time: OnFixedStep hooks, modules' FixedStep
//     (physics and contact hooks), routines waiting for the physics step;
//  3. OnFirstFrame of components that have not had it;
//  4. OnFrame;
//  5. routines waiting for the next frame, seconds or a condition;
//  6. OnAfterFrame; modules' AfterFrame (tweens); the main-thread dispatcher;
//  7. modules' Render;
//  8. routines waiting for the end of the frame;
//  9. modules' EndFrame; deferred destruction.
// While the application is paused the game is suspended: a frame only takes in the window
// (modules' PollInput, which may resume it), draws and presents (Render, EndFrame); no clock
// moves (scaled and real time, frame count, fixed steps), no hook, routine, tween or posted
// action runs, and a pending scene load waits. A pause made during a frame's input phase
// suspends the rest of that frame.
// Exactly one engine exists at a time; it is reached with Current(). Main thread only.
class Engine {
 public:
  struct Config {
    float fixedDeltaTime = 0.02f;
    float maxFrameTime = 1.0f / 3.0f;
  };

  Engine();
  explicit Engine(Config config);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Inline: read by every Time call and every module lookup, many times a frame.
  static Engine& Current() {
    if (!current_) ThrowNoEngine();
    return *current_;
  }
  static bool HasCurrent() { return current_ != nullptr; }

  // Runs one frame with this much real time elapsed since the last one.
  void Frame(float realDeltaSeconds);
  void RunFrames(int count, float deltaSeconds);
  // Steps frames until the condition holds or maxFrames ran; returns the condition.
  bool RunUntil(const std::function<bool()>& condition, int maxFrames, float deltaSeconds);

  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  // Quitting hooks, then every object destroyed (their destroy hooks run), then modules.
  void Shutdown();
  // The application went to the background (paused) or came back. A change runs every live
  // component's OnApplicationPaused and the modules' ApplicationPaused (on a pause the
  // components first, on a resume the modules first, so a sound a hook starts is paused with
  // the rest); setting the state it already has does nothing.
  void SetApplicationPaused(bool paused);
  bool applicationPaused() const { return paused_; }

  // Not owned; stays registered until removed or the engine shuts down.
  void AddModule(EngineModule* module);
  void RemoveModule(EngineModule* module);
  // Owned by the engine, destroyed after its Shutdown hook. One per type: the physics world,
  // the renderer, the UI event system and the tween runner are made this way on first use.
  template <class M>
  M& GetOrAddModule() {
    if (M* m = FindModule<M>()) return *m;
    return AddOwnedModule<M>();
  }
  // Owned modules live until shutdown, so a module once found is kept by type: the lookups
  // made many times a frame (the renderer, the input) cost an index, not a walk of casts. Only
  // that index is inline; the search and the making are calls of their own, so a lookup's
  // caller keeps a light frame.
  template <class M>
  M* FindModule() const {
    const size_t key = detail::ModuleKey<M>();
    if (key < moduleCache_.size() && moduleCache_[key]) return static_cast<M*>(moduleCache_[key]);
    return SearchModule<M>(key);
  }

  // Clock (see Time.h).
  float deltaTime() const { return inFixedStep_ ? config_.fixedDeltaTime : deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  double time() const { return time_; }
  double realTime() const { return realTime_; }
  float timeScale() const { return timeScale_; }
  // A negative or NaN scale counts as 0, so the clock can never run backwards or break.
  void SetTimeScale(float scale) { timeScale_ = scale >= 0 ? scale : 0; }
  int64_t frameCount() const { return frameCount_; }
  int64_t fixedStepCount() const { return fixedStepCount_; }
  const Config& config() const { return config_; }

  // Objects: every scene object, roots and children alike, in creation order.
  const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }
  template <class T>
  T* FindObjectOfType() const;

  // Scene state (see Scenes.h).
  const std::string& activeSceneName() const { return activeScene_; }
  void RequestSceneLoad(const std::string& name) {
    pendingScene_ = name;
    hasPendingScene_ = true;
  }

  // Construction batches: components added inside one are created when the outermost ends.
  void BeginConstruction() { ++constructionDepth_; }
  void EndConstruction();

  // Routines (see Routine.h), run by the engine's RoutineScheduler.
  RoutineHandle StartRoutine(Component* owner, Routine routine);
  std::shared_ptr<detail::RoutineState> StartRoutineState(Component* owner, Routine::Handle h);
  // A routine awaited by another of `owner`: started also while `owner` is disabled, as its
  // parent runs on then too.
  std::shared_ptr<detail::RoutineState> StartChildRoutineState(Component* owner, Routine::Handle h);
  void StopRoutines(Component* owner) { routines_.StopOwnedBy(owner); }
  void StopRoutine(const std::shared_ptr<detail::RoutineState>& state) { routines_.Stop(state); }
  size_t runningRoutineCount() const { return routines_.runningCount(); }

 private:
  friend class SceneObject;
  friend class Component;

  [[noreturn]] static void ThrowNoEngine();
  static inline Engine* current_ = nullptr;  // the one engine there is

  SceneObject* AdoptObject(std::unique_ptr<SceneObject> object);
  void RegisterComponent(Component* c);
  void Unregister(Component* c);
  void CreateComponents(SceneObject& object);
  void ActivateComponent(Component* c);
  void DeactivateComponent(Component* c);
  void DestroyObjectNow(SceneObject* object);
  void DestroyComponentNow(Component* c);
  void QueueDestroy(SceneObject* object);
  void QueueDestroy(Component* c);
  std::shared_ptr<detail::RoutineState> Launch(Component* owner, Routine::Handle h, bool whileDisabled);
  void LoadPendingScene();
  void AdvanceClocks(float realDeltaSeconds);
  void TakeInput();
  void RunFixedSteps();
  void RunFirstFrameHooks();
  void FinishSuspendedFrame();
  void CollectGarbage();
  void RememberModule(size_t key, void* module) const;
  template <class F>
  void RunModules(ModulePhase phase, F&& hook);
  template <class M>
  [[gnu::noinline]] M* SearchModule(size_t key) const {
    for (auto& m : ownedModules_) {
      if (auto* t = dynamic_cast<M*>(m.get())) {
        RememberModule(key, t);
        return t;
      }
    }
    return nullptr;
  }
  template <class M>
  [[gnu::noinline]] M& AddOwnedModule() {
    auto owned = std::make_unique<M>();
    M* raw = owned.get();
    ownedModules_.push_back(std::move(owned));
    AddModule(raw);
    return *raw;
  }

  Config config_;
  std::vector<EngineModule*> modules_;
  // Per phase, the modules not yet found without its hook, in the order they were added.
  std::array<std::vector<EngineModule*>, kModulePhaseCount> phaseModules_;
  std::vector<std::unique_ptr<EngineModule>> ownedModules_;
  mutable std::vector<void*> moduleCache_;  // by ModuleKey; null until found
  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::vector<Component*> components_;  // created components; null slots are compacted away
  HookLists hookLists_;
  uint64_t nextOrder_ = 0;
  size_t unstartedLive_ = 0;          // live components whose first-frame hook has not run
  size_t firstUnstarted_ = SIZE_MAX;  // no such component sits in a lower slot of components_
  std::vector<SceneObject*> pendingCreation_;
  std::vector<SceneObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  std::vector<std::unique_ptr<SceneObject>> graveyard_;
  std::vector<std::unique_ptr<Component>> componentGraveyard_;
  RoutineScheduler routines_;
  int constructionDepth_ = 0;
  bool componentsDirty_ = false;

  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  double time_ = 0;
  double realTime_ = 0;
  double fixedTime_ = 0;
  float timeScale_ = 1;
  int64_t frameCount_ = 0;
  int64_t fixedStepCount_ = 0;
  bool inFixedStep_ = false;
  bool inFrame_ = false;
  bool quitRequested_ = false;
  bool shutDown_ = false;
  bool paused_ = false;

  std::string activeScene_;
  std::string pendingScene_;
  bool hasPendingScene_ = false;
};

}  // namespace engine

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace engine {
template <class T>
T* Engine::FindObjectOfType() const {
  for (auto& o : objects_) {
    if (!o->IsAlive() || !o->activeInHierarchy()) continue;
    if (auto* c = o->GetComponent<T>()) return c;
  }
  return nullptr;
}
}  // namespace engine
