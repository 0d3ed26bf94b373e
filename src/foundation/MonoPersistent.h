// Base of singletons that live across scene loads: the first component found keeps the slot.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

// T is the derived component class itself. The first component of the class created while the
// slot is empty (no instance, or a destroyed one) fills it and marks its scene object to
// survive scene loads. A later one is left alone: not stored, not marked, not destroyed; it
// goes with its scene. The slot is never cleared. Main thread only.
template <class T>
class MonoPersistent : public engine::Component {
 public:
  // The instance, or nullptr when there is none or it has been destroyed.
  static T* Instance() { return instance.get(); }

  // Runs when every component of the class is created, after the instance test.
  virtual void OnAwake() {}

 private:
  void OnCreated() final {
    if (!instance) {
      instance = sceneObject().template GetComponent<T>();
      sceneObject().SetSurvivesSceneLoads();
    }
    OnAwake();
  }

  static inline engine::Handle<T> instance;
};
