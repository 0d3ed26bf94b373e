// The engine: its life and modules, the objects and components it owns, scene loads, routine
// starts, the frame, the application pause and shutdown (one section each, in that order).
#include "engine/core/Engine.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <stdexcept>
#include <string>

#include "engine/core/HookGuard.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"

namespace engine {
size_t detail::NewModuleKey() {
  static std::atomic<size_t> next{0};
  return next++;
}

void Engine::RememberModule(size_t key, void* module) const {
  if (key >= moduleCache_.size()) moduleCache_.resize(key + 1, nullptr);
  moduleCache_[key] = module;
}

Engine::Engine() : Engine(Config{}) {}

Engine::Engine(Config config) : config_(config) {
  if (current_) throw std::logic_error("An engine already exists; destroy it before making another");
  current_ = this;
  Log::MarkMainThread();
  MainThread::Clear();
}

Engine::~Engine() {
  if (!shutDown_) Shutdown();
  MainThread::Clear();
  current_ = nullptr;
}

void Engine::ThrowNoEngine() { throw std::logic_error("No engine is running; create an engine::Engine first"); }

void Engine::AddModule(EngineModule* module) {
  if (module && std::find(modules_.begin(), modules_.end(), module) == modules_.end()) {
    modules_.push_back(module);
    for (size_t p = 0; p < kModulePhaseCount; ++p) {
      if (module->phases_ & EngineModule::Bit(static_cast<ModulePhase>(p))) phaseModules_[p].push_back(module);
    }
  }
}

void Engine::RemoveModule(EngineModule* module) {
  std::erase(modules_, module);
  for (auto& list : phaseModules_) std::erase(list, module);
}

// By index: a hook may make a module on first use, which joins this phase's run at its end. A
// module found without the hook leaves the phase's list then.
template <class F>
void Engine::RunModules(ModulePhase phase, F&& hook) {
  auto& list = phaseModules_[static_cast<size_t>(phase)];
  const uint8_t bit = EngineModule::Bit(phase);
  for (size_t i = 0; i < list.size();) {
    EngineModule* m = list[i];
    hook(*m);
    if (i >= list.size() || list[i] != m) continue;  // the hook removed it: the next took its place
    if (m->phases_ & bit) {
      ++i;
    } else {
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

// ---- objects and components -------------------------------------------------------------

SceneObject* Engine::AdoptObject(std::unique_ptr<SceneObject> object) {
  SceneObject* raw = object.get();
  objects_.push_back(std::move(object));
  return raw;
}

void Engine::RegisterComponent(Component* c) {
  c->slot_ = components_.size();
  c->order_ = nextOrder_++;
  components_.push_back(c);
}

void Engine::Unregister(Component* c) {
  if (!c->created_ || c->slot_ >= components_.size() || components_[c->slot_] != c) return;
  components_[c->slot_] = nullptr;
  componentsDirty_ = true;
}

void Engine::CreateComponents(SceneObject& object) {
  // Index loop: OnCreated may add components to this same object, or remove some at once; the
  // index moves on only while it still holds the component just created, so none is passed over.
  for (size_t i = 0; i < object.components_.size();) {
    Component* c = object.components_[i].get();
    if (c->created_ || !c->IsAlive()) {
      ++i;
      continue;
    }
    if (!object.IsAlive() || !object.activeInHierarchy_) return;
    c->created_ = true;
    RegisterComponent(c);
    GuardHook(c, "OnCreated", [&] { c->OnCreated(); });
    ActivateComponent(c);
    if (i < object.components_.size() && object.components_[i].get() == c) ++i;
  }
}

void Engine::EndConstruction() {
  if (constructionDepth_ <= 0) throw std::logic_error("EndConstruction without BeginConstruction");
  if (--constructionDepth_ > 0) return;
  for (size_t i = 0; i < pendingCreation_.size(); ++i) {
    SceneObject* o = pendingCreation_[i];
    if (o->IsAlive() && !o->destroying_ && o->activeInHierarchy_) CreateComponents(*o);
  }
  pendingCreation_.clear();
}

void Engine::ActivateComponent(Component* c) {
  if (c->live_ || !c->created_ || !c->enabled_ || c->destroying_) return;
  if (!c->owner_->activeInHierarchy_ || !c->IsAlive()) return;
  c->live_ = true;
  // A component joins the per-frame walks once it has had its first frame (RunFirstFrameHooks).
  if (c->started_) {
    hookLists_.Join(c);
  } else {
    ++unstartedLive_;
    firstUnstarted_ = std::min(firstUnstarted_, c->slot_);
  }
  GuardHook(c, "OnEnabled", [&] { c->OnEnabled(); });
}

// Disabling alone leaves the component's routines running; deactivating its object or
// destroying it ends them (the callers stop them).
void Engine::DeactivateComponent(Component* c) {
  if (!c->live_) return;
  c->live_ = false;
  hookLists_.Leave(c);
  if (!c->started_) --unstartedLive_;
  GuardHook(c, "OnDisabled", [&] { c->OnDisabled(); });
}

void Engine::DestroyObjectNow(SceneObject* root) {
  if (!root || root->destroying_ || !root->IsAlive()) return;
  std::vector<SceneObject*> tree{root};
  for (size_t i = 0; i < tree.size(); ++i) {
    tree[i]->destroying_ = true;
    for (Transform* child : tree[i]->transform_.children()) tree.push_back(&child->sceneObject());
  }
  for (SceneObject* o : tree) {
    for (size_t i = 0; i < o->components_.size(); ++i) {
      DeactivateComponent(o->components_[i].get());
      StopRoutines(o->components_[i].get());
    }
  }
  for (SceneObject* o : tree) {
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (c->created_ && !c->destroying_) {
        c->destroying_ = true;
        GuardHook(c, "OnDestroyed", [&] { c->OnDestroyed(); });
      }
    }
  }
  // The hooks may have moved the hierarchy. Objects now hanging under the dying tree die with
  // it; members moved out are cut loose. Otherwise a live object would keep a link into memory
  // freed at the end of the frame.
  for (;;) {
    std::vector<SceneObject*> joined;
    for (SceneObject* o : tree) {
      for (Transform* child : o->transform_.children()) {
        if (!child->sceneObject().destroying_) joined.push_back(&child->sceneObject());
      }
    }
    if (joined.empty()) break;
    for (SceneObject* o : joined) DestroyObjectNow(o);
  }
  for (SceneObject* o : tree) {
    const Transform* parent = o->transform_.parent();
    if (o == root || (parent && !parent->sceneObject().destroying_)) o->transform_.DetachFromParent();
  }
  for (SceneObject* o : tree) {
    for (auto& c : o->components_) {
      StopRoutines(c.get());
      Unregister(c.get());
      c->MarkDestroyed();
    }
    o->MarkDestroyed();
  }
  componentsDirty_ = true;
  // Keep the memory until the end of the frame: hooks up the stack may still run on it.
  for (SceneObject* o : tree) {
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](auto& p) { return p.get() == o; });
    if (it != objects_.end()) {
      graveyard_.push_back(std::move(*it));
      objects_.erase(it);
    }
  }
}

void Engine::DestroyComponentNow(Component* c) {
  if (!c || c->destroying_ || !c->IsAlive()) return;
  DeactivateComponent(c);
  StopRoutines(c);
  c->destroying_ = true;
  if (c->created_) GuardHook(c, "OnDestroyed", [&] { c->OnDestroyed(); });
  StopRoutines(c);
  Unregister(c);
  c->MarkDestroyed();
  // While its whole object is being destroyed the list stays as it is, for the walks over it;
  // the component goes with the object.
  if (c->owner_->destroying_) return;
  auto& list = c->owner_->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
  if (it != list.end()) {
    componentGraveyard_.push_back(std::move(*it));
    list.erase(it);
    ++c->owner_->componentsVersion_;
  }
}

void Engine::QueueDestroy(SceneObject* object) {
  if (object->destroyQueued_ || !object->IsAlive()) return;
  object->destroyQueued_ = true;
  destroyQueue_.push_back(object);
}

void Engine::QueueDestroy(Component* c) {
  if (!c->IsAlive()) return;
  componentDestroyQueue_.push_back(c);
}

// ---- scenes --------------------------------------------------------------------------------

void Engine::LoadPendingScene() {
  if (!hasPendingScene_) return;
  hasPendingScene_ = false;
  std::string name = pendingScene_;
  if (!detail::BuildScene(name, true)) {
    Log::Error("Scene is not registered: " + name);
    return;
  }
  std::vector<SceneObject*> roots;
  for (auto& o : objects_) {
    if (!o->transform_.parent() && !o->survives_) roots.push_back(o.get());
  }
  for (SceneObject* o : roots) DestroyObjectNow(o);
  activeScene_ = name;
  BeginConstruction();
  try {
    detail::BuildScene(name, false);
  } catch (const std::exception& e) {
    Log::Error("Building scene " + name + " failed: " + e.what());
  }
  EndConstruction();
}

// ---- routines ------------------------------------------------------------------------------

RoutineHandle Engine::StartRoutine(Component* owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  auto state = StartRoutineState(owner, h);
  return RoutineHandle(state);
}

std::shared_ptr<detail::RoutineState> Engine::StartRoutineState(Component* owner, Routine::Handle h) {
  return Launch(owner, h, false);
}

std::shared_ptr<detail::RoutineState> Engine::StartChildRoutineState(Component* owner, Routine::Handle h) {
  return Launch(owner, h, true);
}

std::shared_ptr<detail::RoutineState> Engine::Launch(Component* owner, Routine::Handle h, bool whileDisabled) {
  // Allowed from OnCreated too (before OnEnabled), as long as the component could run.
  if (!owner || !owner->IsAlive() || owner->destroying_ || (!owner->enabled_ && !whileDisabled) ||
      !owner->owner_->activeInHierarchy_ || owner->owner_->destroying_) {
    h.destroy();
    return nullptr;
  }
  return routines_.Start(owner, h);
}

// ---- the frame -----------------------------------------------------------------------------

void Engine::Frame(float realDeltaSeconds) {
  if (shutDown_) return;
  if (inFrame_) throw std::logic_error("Engine::Frame called from inside a frame");
  inFrame_ = true;
  if (!(realDeltaSeconds >= 0)) realDeltaSeconds = 0;  // negative or NaN
  // Suspended from the start, the frame moves no clock and loads no scene; suspended by its own
  // input (a resume there waits for the next frame), it stops after the input too.
  const bool suspended = paused_;
  if (!suspended) {
    LoadPendingScene();
    AdvanceClocks(realDeltaSeconds);
  }

  // 1. input
  TakeInput();
  if (suspended || paused_) {
    FinishSuspendedFrame();
    inFrame_ = false;
    return;
  }

  // 2. fixed steps
  RunFixedSteps();

  // 3. first-frame hooks
  RunFirstFrameHooks();

  // 4. frame hooks; a component created during this phase waits for the next frame
  hookLists_.Run(FrameHook::Frame);

  // 5. routines
  routines_.ResumeFrame({frameCount_, time_, realTime_});

  // 6. late hooks, tweens, dispatcher
  hookLists_.Run(FrameHook::AfterFrame);
  RunModules(ModulePhase::AfterFrame, [](EngineModule& m) { m.AfterFrame(); });
  MainThread::RunPending();

  // 7. rendering
  RunModules(ModulePhase::Render, [](EngineModule& m) { m.Render(); });

  // 8. end of frame
  routines_.ResumeEndOfFrame();

  // 9. deferred destruction
  RunModules(ModulePhase::EndFrame, [](EngineModule& m) { m.EndFrame(); });
  CollectGarbage();
  inFrame_ = false;
}

void Engine::AdvanceClocks(float realDeltaSeconds) {
  ++frameCount_;
  unscaledDeltaTime_ = realDeltaSeconds;
  deltaTime_ = std::min(realDeltaSeconds, config_.maxFrameTime) * timeScale_;
  time_ += deltaTime_;
  realTime_ += realDeltaSeconds;
}

void Engine::TakeInput() {
  Log::DeliverPending();
  RunModules(ModulePhase::PollInput, [](EngineModule& m) { m.PollInput(); });
}

void Engine::RunFixedSteps() {
  const double step = config_.fixedDeltaTime;
  while (time_ - fixedTime_ + detail::kTimeEpsilon >= step) {
    fixedTime_ += step;
    ++fixedStepCount_;
    inFixedStep_ = true;
    hookLists_.Run(FrameHook::FixedStep);
    RunModules(ModulePhase::FixedStep, [this](EngineModule& m) { m.FixedStep(config_.fixedDeltaTime); });
    routines_.ResumeFixedStep();
    inFixedStep_ = false;
  }
}

// Also for components created by other first-frame hooks. The pass starts at the first slot a
// live component waits in; one made live during the pass in a slot it has passed waits for the
// next frame, as one the pass had not seen would.
void Engine::RunFirstFrameHooks() {
  size_t i = firstUnstarted_;
  firstUnstarted_ = SIZE_MAX;
  for (; unstartedLive_ > 0 && i < components_.size(); ++i) {
    Component* c = components_[i];
    if (c && c->live_ && !c->started_) {
      c->started_ = true;
      --unstartedLive_;
      GuardHook(c, "OnFirstFrame", [&] { c->OnFirstFrame(); });
      if (c->live_) hookLists_.Join(c);
    }
  }
}

// The rest of a suspended frame: the window is drawn and presented, and the destruction queued
// by the pause or resume hooks done.
void Engine::FinishSuspendedFrame() {
  RunModules(ModulePhase::Render, [](EngineModule& m) { m.Render(); });
  RunModules(ModulePhase::EndFrame, [](EngineModule& m) { m.EndFrame(); });
  CollectGarbage();
}

void Engine::CollectGarbage() {
  // Destroying may queue more destruction; drain until quiet.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    std::vector<SceneObject*> objects;
    objects.swap(destroyQueue_);
    for (SceneObject* o : objects) {
      if (o->IsAlive()) DestroyObjectNow(o);
    }
    std::vector<Component*> comps;
    comps.swap(componentDestroyQueue_);
    for (Component* c : comps) {
      if (c->IsAlive()) DestroyComponentNow(c);
    }
  }
  if (componentsDirty_) {
    size_t w = 0;
    for (size_t r = 0; r < components_.size(); ++r) {
      if (Component* c = components_[r]) {
        c->slot_ = w;
        components_[w++] = c;
      }
    }
    components_.resize(w);
    componentsDirty_ = false;
    if (unstartedLive_ > 0) firstUnstarted_ = 0;  // the slots moved: the next pass looks from the start
  }
  hookLists_.Compact();
  routines_.DropEnded();
  componentGraveyard_.clear();
  graveyard_.clear();
}

void Engine::RunFrames(int count, float deltaSeconds) {
  for (int i = 0; i < count && !shutDown_; ++i) Frame(deltaSeconds);
}

bool Engine::RunUntil(const std::function<bool()>& condition, int maxFrames, float deltaSeconds) {
  for (int i = 0; i < maxFrames; ++i) {
    if (condition()) return true;
    Frame(deltaSeconds);
  }
  return condition();
}

// ---- pause and shutdown --------------------------------------------------------------------

void Engine::SetApplicationPaused(bool paused) {
  if (paused == paused_ || shutDown_) return;
  paused_ = paused;
  auto modules = [&] {
    for (size_t m = 0; m < modules_.size(); ++m) modules_[m]->ApplicationPaused(paused);
  };
  if (!paused) modules();
  const size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c && c->IsAlive()) GuardHook(c, "OnApplicationPaused", [&] { c->OnApplicationPaused(paused); });
  }
  if (paused) modules();
}

void Engine::Shutdown() {
  if (shutDown_) return;
  const size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c && c->IsAlive()) GuardHook(c, "OnApplicationQuitting", [&] { c->OnApplicationQuitting(); });
  }
  // Destroy hooks may create or queue objects; repeat until nothing is left.
  for (int round = 0; round < 8 && !objects_.empty(); ++round) {
    std::vector<SceneObject*> roots;
    for (auto& o : objects_) {
      if (!o->transform_.parent()) roots.push_back(o.get());
    }
    for (SceneObject* o : roots) DestroyObjectNow(o);
    CollectGarbage();
  }
  shutDown_ = true;
  for (size_t m = 0; m < modules_.size(); ++m) modules_[m]->Shutdown();
  modules_.clear();
  for (auto& list : phaseModules_) list.clear();
  moduleCache_.clear();
  ownedModules_.clear();
  routines_.StopAll();
  CollectGarbage();
}

}  // namespace engine
