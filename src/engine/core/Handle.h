// Checked references to engine objects: a handle tests false once its object is destroyed.
#pragma once

#include <memory>

namespace engine {

// Shared between an engine object and every handle to it; cleared when the object is destroyed.
struct Liveness {
  bool alive = true;
};

// Base of everything a handle can point at (scene objects and components).
class Object {
 public:
  Object() : liveness_(std::make_shared<Liveness>()) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  bool IsAlive() const { return liveness_->alive; }
  const std::shared_ptr<Liveness>& liveness() const { return liveness_; }

 protected:
  void MarkDestroyed() { liveness_->alive = false; }

 private:
  std::shared_ptr<Liveness> liveness_;
};

// A non-owning reference that knows whether its target still exists. `get()` gives nullptr
// after destruction; `IsSet()` keeps the plain "was ever assigned" test some callers need.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* object) : ptr_(object), liveness_(object ? object->liveness() : nullptr) {}
  template <class U>
  Handle(const Handle<U>& other) : ptr_(other.raw()), liveness_(other.liveness()) {}

  T* get() const { return liveness_ && liveness_->alive ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }

  bool IsSet() const { return ptr_ != nullptr; }
  T* raw() const { return ptr_; }
  const std::shared_ptr<Liveness>& liveness() const { return liveness_; }
  void reset() {
    ptr_ = nullptr;
    liveness_.reset();
  }

  friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }
  friend bool operator==(const Handle& a, const T* b) { return a.get() == b; }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<Liveness> liveness_;
};

// Dynamic downcast of a handle; empty when the target is gone or of another type.
template <class T, class U>
Handle<T> HandleCast(const Handle<U>& h) {
  return Handle<T>(dynamic_cast<T*>(h.get()));
}

}  // namespace engine
