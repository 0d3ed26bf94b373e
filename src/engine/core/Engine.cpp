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

namespace engine {
namespace {

Engine* g_current = nullptr;
uint64_t g_waitSeq = 0;
constexpr double kTimeEpsilon = 1e-6;


}  // namespace

uint64_t detail::NextWaitSequence() { return ++g_waitSeq; }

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
  if (g_current) throw std::logic_error("An engine already exists; destroy it before making another");
  g_current = this;
  Log::MarkMainThread();
  MainThread::Clear();
}

Engine::~Engine() {
  if (!shutDown_) Shutdown();
  MainThread::Clear();
  g_current = nullptr;
}

Engine& Engine::Current() {
  if (!g_current) throw std::logic_error("No engine is running; create an engine::Engine first");
  return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }

void Engine::AddModule(EngineModule* module) {
  if (module && std::find(modules_.begin(), modules_.end(), module) == modules_.end()) {
    modules_.push_back(module);
  }
}

void Engine::RemoveModule(EngineModule* module) {
  modules_.erase(std::remove(modules_.begin(), modules_.end(), module), modules_.end());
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

namespace {
template <class List>
auto FindOrder(List& list, uint64_t order) {
  return std::lower_bound(list.begin(), list.end(), order, [](const auto& e, uint64_t o) { return e.order < o; });
}
}  // namespace

// Joins the components made live since the last walk to the hook lists, in creation order.
// Joining only between walks keeps every walk's indices steady.
void Engine::MergeActivated() {
  if (activated_.empty()) return;
  for (Component* c : activated_) {
    for (int k = 0; k < Component::kHookKinds; ++k) {
      if (!(c->hooks_ & (1u << k))) continue;
      auto& list = hookLists_[k];
      auto it = FindOrder(list, c->order_);
      if (it != list.end() && it->order == c->order_) {
        it->component = c;
      } else {
        list.insert(it, HookEntry{c->order_, c});
      }
    }
  }
  activated_.clear();
}

void Engine::DropFromHooks(Component* c) {
  std::erase(activated_, c);
  for (int k = 0; k < Component::kHookKinds; ++k) {
    auto& list = hookLists_[k];
    auto it = FindOrder(list, c->order_);
    if (it != list.end() && it->component == c) {
      it->component = nullptr;
      hookListsDirty_ = true;
    }
  }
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
  if (c->hooks_) activated_.push_back(c);
  if (!c->started_) ++unstartedLive_;
  GuardHook(c, "OnEnabled", [&] { c->OnEnabled(); });
}

// Disabling alone leaves the component's routines running; deactivating its object or
// destroying it ends them (the callers stop them).
void Engine::DeactivateComponent(Component* c) {
  if (!c->live_) return;
  c->live_ = false;
  DropFromHooks(c);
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
  // From the block pool, as the frame is: starting a routine in play allocates nothing.
  auto s = std::allocate_shared<detail::RoutineState>(BlockAllocator<detail::RoutineState>{});
  s->coroutine = h;
  s->owner = owner;
  s->ownerLiveness = owner->liveness();
  s->self = s;
  h.promise().state = s.get();
  routines_.push_back(s);
  Resume(s);
  return s;
}

void Engine::Resume(const std::shared_ptr<detail::RoutineState>& s) {
  if (s->done) return;
  s->wait = detail::WaitKind::None;
  s->condition = nullptr;
  s->awaited.reset();
  s->awaitsChild = false;
  s->running = true;
  s->coroutine.resume();
  s->running = false;
  if (s->coroutine.done()) {
    Finish(s, true);
  } else if (s->stopRequested) {
    Finish(s, false);
  }
}

void Engine::Finish(const std::shared_ptr<detail::RoutineState>& s, bool completed) {
  if (s->done) return;
  s->done = true;
  s->coroutine.destroy();
  s->coroutine = nullptr;
  s->condition = nullptr;
  if (s->awaitsChild) {
    if (auto child = s->awaited.lock()) StopRoutine(child);
  }
  if (completed) ResumeWaitersOn(s.get());
}

// Found by a walk rather than kept in a list on the target: waiting then costs no allocation,
// and a routine ends far less often than frames pass.
void Engine::ResumeWaitersOn(const detail::RoutineState* target) {
  for (size_t i = 0; i < routines_.size(); ++i) {
    const detail::RoutineState& r = *routines_[i];
    if (r.done || r.running || r.wait != detail::WaitKind::Routine) continue;
    if (r.awaited.lock().get() != target) continue;
    std::shared_ptr<detail::RoutineState> w = routines_[i];  // a resumed waiter may start more
    Resume(w);
  }
}

void Engine::StopRoutine(const std::shared_ptr<detail::RoutineState>& s) {
  if (!s || s->done) return;
  if (s->running) {
    s->stopRequested = true;  // finished when its current step returns
  } else {
    Finish(s, false);
  }
}

void Engine::StopRoutines(Component* owner) {
  // Called for every component of an object switched off: look before taking a reference.
  for (size_t i = 0; i < routines_.size(); ++i) {
    if (routines_[i]->owner != owner || routines_[i]->done) continue;
    auto s = routines_[i];  // finishing may add routines (resumed waiters start more)
    StopRoutine(s);
  }
}

size_t Engine::runningRoutineCount() const {
  return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(), [](auto& s) { return !s->done; }));
}

void Engine::ResumeRoutines(detail::WaitKind phase) {
  using detail::WaitKind;
  const uint64_t passStart = detail::NextWaitSequence();
  const size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    // Most routines wait for another phase or a later time: those are passed over without
    // taking a reference, which only a resumed one (or a condition, user code) needs.
    const detail::RoutineState& peek = *routines_[i];
    if (peek.done || peek.running || peek.seq >= passStart) continue;
    if (phase != WaitKind::NextFrame) {
      if (peek.wait != phase) continue;
    } else if (peek.wait == WaitKind::FixedStep || peek.wait == WaitKind::EndOfFrame || peek.wait == WaitKind::None ||
               (peek.wait != WaitKind::Routine && peek.stamp >= frameCount_)) {
      continue;  // a wait begun this frame ends in a later one
    }
    std::shared_ptr<detail::RoutineState> s = routines_[i];
    bool ready = false;
    switch (s->wait) {
      case WaitKind::FixedStep:
        ready = phase == WaitKind::FixedStep;
        break;
      case WaitKind::EndOfFrame:
        ready = phase == WaitKind::EndOfFrame;
        break;
      case WaitKind::NextFrame:
        ready = phase == WaitKind::NextFrame && s->stamp < frameCount_;
        break;
      case WaitKind::Seconds:
        ready = phase == WaitKind::NextFrame && s->stamp < frameCount_ && time_ + kTimeEpsilon >= s->until;
        break;
      case WaitKind::RealSeconds:
        ready = phase == WaitKind::NextFrame && s->stamp < frameCount_ &&
                realTime_ + kTimeEpsilon >= s->until;
        break;
      case WaitKind::Condition:
        if (phase == WaitKind::NextFrame && s->stamp < frameCount_) {
          // Counted as running: a condition that ends its own routine (disabling or destroying
          // the owner) must not be freed, with its captures, while it still runs.
          s->running = true;
          try {
            ready = !s->condition || s->condition();
          } catch (const std::exception& e) {
            Log::Error(std::string("Routine condition failed: ") + e.what());
            s->stopRequested = true;
          }
          s->running = false;
          if (s->stopRequested) {
            Finish(s, false);
            ready = false;
          }
        }
        break;
      case WaitKind::Routine: {
        auto awaited = s->awaited.lock();
        ready = phase == WaitKind::NextFrame && (!awaited || awaited->done);
        break;
      }
      case WaitKind::None:
        break;
    }
    if (ready && !s->done) Resume(s);
  }
}

// ---- the frame -----------------------------------------------------------------------------

template <class F>
void Engine::RunHook(int kind, uint8_t bit, const char* name, F&& call) {
  static_assert(std::tuple_size_v<decltype(hookLists_)> == Component::kHookKinds);
  MergeActivated();
  auto& list = hookLists_[kind];
  // Components made live during the walk join the next one.
  const size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i].component;
    if (!c || !c->started_) continue;
    GuardHook(c, name, [&] { call(c); });
    if (!(c->hooks_ & bit) && list[i].component == c) {
      list[i].component = nullptr;
      hookListsDirty_ = true;
    }
  }
}

void Engine::RunFixedSteps() {
  const double step = config_.fixedDeltaTime;
  while (time_ - fixedTime_ + kTimeEpsilon >= step) {
    fixedTime_ += step;
    ++fixedStepCount_;
    inFixedStep_ = true;
    RunHook(0, Component::kFixedStepHook, "OnFixedStep", [](Component* c) { c->OnFixedStep(); });
    for (size_t m = 0; m < modules_.size(); ++m) modules_[m]->FixedStep(config_.fixedDeltaTime);
    ResumeRoutines(detail::WaitKind::FixedStep);
    inFixedStep_ = false;
  }
}

void Engine::Frame(float realDeltaSeconds) {
  if (shutDown_) return;
  if (inFrame_) throw std::logic_error("Engine::Frame called from inside a frame");
  inFrame_ = true;
  if (!(realDeltaSeconds >= 0)) realDeltaSeconds = 0;  // negative or NaN
  if (paused_) {
    SuspendedFrame();
    inFrame_ = false;
    return;
  }

  LoadPendingScene();

  ++frameCount_;
  unscaledDeltaTime_ = realDeltaSeconds;
  deltaTime_ = std::min(realDeltaSeconds, config_.maxFrameTime) * timeScale_;
  time_ += deltaTime_;
  realTime_ += realDeltaSeconds;

  // 1. input. Module loops go by index: a hook may make a module on first use.
  Log::DeliverPending();
  for (size_t m = 0; m < modules_.size(); ++m) modules_[m]->PollInput();
  if (paused_) {
    for (size_t m = 0; m < modules_.size(); ++m) modules_[m]->Render();
    for (size_t m = 0; m < modules_.size(); ++m) modules_[m]->EndFrame();
    CollectGarbage();
    inFrame_ = false;
    return;
  }

  // 2. fixed steps
  RunFixedSteps();

  // 3. first-frame hooks, also for components created by other first-frame hooks
  for (size_t i = 0; unstartedLive_ > 0 && i < components_.size(); ++i) {
    Component* c = components_[i];
    if (c && c->live_ && !c->started_) {
      c->started_ = true;
      --unstartedLive_;
      GuardHook(c, "OnFirstFrame", [&] { c->OnFirstFrame(); });
    }
  }

  // 4. frame hooks; a component created during this phase waits for the next frame
  RunHook(1, Component::kFrameHook, "OnFrame", [](Component* c) { c->OnFrame(); });

  // 5. routines
  ResumeRoutines(detail::WaitKind::NextFrame);

  // 6. late hooks, tweens, dispatcher
  RunHook(2, Component::kAfterFrameHook, "OnAfterFrame", [](Component* c) { c->OnAfterFrame(); });
  for (size_t m = 0; m < modules_.size(); ++m) modules_[m]->AfterFrame();
  MainThread::RunPending();

  // 7. rendering
  for (size_t m = 0; m < modules_.size(); ++m) modules_[m]->Render();

  // 8. end of frame
  ResumeRoutines(detail::WaitKind::EndOfFrame);

  // 9. deferred destruction
  for (size_t m = 0; m < modules_.size(); ++m) modules_[m]->EndFrame();
  CollectGarbage();
  inFrame_ = false;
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
  }
  if (hookListsDirty_) {
    for (int k = 0; k < Component::kHookKinds; ++k) {
      std::erase_if(hookLists_[k], [](const HookEntry& e) { return e.component == nullptr; });
    }
    hookListsDirty_ = false;
  }
  std::erase_if(routines_, [](const auto& s) { return s->done; });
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

void Engine::SuspendedFrame() {
  Log::DeliverPending();
  for (size_t m = 0; m < modules_.size(); ++m) modules_[m]->PollInput();
  for (size_t m = 0; m < modules_.size(); ++m) modules_[m]->Render();
  for (size_t m = 0; m < modules_.size(); ++m) modules_[m]->EndFrame();
  // Destruction queued by the pause or resume hooks.
  CollectGarbage();
}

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
  moduleCache_.clear();
  ownedModules_.clear();
  for (auto& s : routines_) {
    if (!s->done) Finish(s, false);
  }
  routines_.clear();
  CollectGarbage();
}

}  // namespace engine
