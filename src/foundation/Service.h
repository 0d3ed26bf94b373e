// Base of plain (non-scene) services: one object per class, created on first use.
#pragma once

// T is the derived class itself, with a public parameterless constructor. Instance() creates
// it on first use and returns the same object for the rest of the process. It is never
// destroyed, so no service can be torn down while another still uses it at exit. Main thread
// only.
template <class T>
class Service {
 public:
  static T* Instance() {
    if (!instance) instance = new T();
    return instance;
  }

 private:
  static inline T* instance = nullptr;
};
