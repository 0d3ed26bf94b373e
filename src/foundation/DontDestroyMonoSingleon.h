// Base of singletons that live across scene loads and remove any second copy at once.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "foundation/EngineLifetime.h"

// T is the derived component class itself. The first component created fills the slot, runs
// OnAwake, then marks its scene object to survive scene loads. Any later one has its whole
// scene object destroyed immediately, inside its creation, and never runs OnAwake. The slot
// counts as set even when its component has since been destroyed (a plain "was ever set"
// test), and it is never cleared: for the life of the engine, there is one. (A new engine, as
// in tests, starts with an empty slot.) Main thread only.
template <class T>
class DontDestroyMonoSingleon : public engine::Component {
 public:
  // The instance, or nullptr when there is none or it has been destroyed.
  static T* Instance() { return instance.get(); }

 protected:
  // Runs for the first component only, before its object is marked to survive scene loads.
  virtual void OnAwake() {}

 private:
  void OnCreated() final {
    const uint64_t engineId = EngineLifetime::CurrentId();
    if (instance.IsSet() && instanceEngine == engineId) {
      sceneObject().DestroyNow();
      return;
    }
    instance = sceneObject().template GetComponent<T>();
    instanceEngine = engineId;
    OnAwake();
    sceneObject().SetSurvivesSceneLoads();
  }

  static inline engine::Handle<T> instance;
  static inline uint64_t instanceEngine = 0;
};
