// Base of per-scene singletons: the component of the scene that T::Instance() reaches.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

// T is the derived component class itself (`class CarControl : public MonoReference<CarControl>`),
// so each derived class has its own slot. The first component of the class created while the
// slot is empty fills it; destroying any component of the class empties it, even one that
// never was the instance. Nothing survives scene loads: the next scene's component fills the
// slot again. Instance() never creates anything. Main thread only.
template <class T>
class MonoReference : public engine::Component {
 public:
  // The instance, or nullptr when the slot is empty or its component has been destroyed.
  static T* Instance() { return instance.get(); }

  // Runs when every component of the class is created, after the instance test.
  virtual void OnAwake() {}
  // Runs when a component of the class is destroyed, before the slot is emptied.
  virtual void OnDestroyObj() {}

 private:
  void OnCreated() final {
    if (!instance) instance = sceneObject().template GetComponent<T>();
    OnAwake();
  }
  void OnDestroyed() final {
    OnDestroyObj();
    instance.reset();
  }

  static inline engine::Handle<T> instance;
};
