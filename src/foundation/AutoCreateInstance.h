// Base of singletons created on first use, each on a scene object of its own.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

// T is the derived component class itself, and it names itself once with
// `static constexpr const char* kClassName = "RunController";` (the simple class name, never
// taken from the compiler's type names). The first read of Instance() while the slot is empty
// (never filled, or its component destroyed) creates a scene object called kClassName, marks
// it to survive scene loads and adds a T to it. The slot is never cleared; a destroyed
// instance is re-created on the next read. Needs a running engine. Main thread only.
template <class T>
class AutoCreateInstance : public engine::Component {
 public:
  static T* Instance() {
    if (!_instance) {
      engine::SceneObject* object = engine::SceneObject::Create(T::kClassName);
      object->SetSurvivesSceneLoads();
      _instance = object->AddComponent<T>();
    }
    return _instance.get();
  }

 private:
  static inline engine::Handle<T> _instance;
};
