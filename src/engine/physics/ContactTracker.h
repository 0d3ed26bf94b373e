// Inside the physics world: tells which collider pairs began touching in the last step.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/PhysicsInternal.h"

namespace engine::detail {

// A pair that began touching: `a` was registered before `b`.
struct ContactBegin {
  Collider* a = nullptr;
  Collider* b = nullptr;
  btVector3 point{0, 0, 0};      // deepest point, world space
  btVector3 normalOnB{0, 0, 0};  // from b toward a
};

// A pair begins when some contact point of it reaches zero distance, and lasts while Bullet
// keeps any point for it (the points it keeps within its small breaking distance give the
// hysteresis that stops resting contacts from flickering). The buffers keep their capacity, so
// a steady set of pairs costs no allocation.
class ContactTracker {
 public:
  // Room for the pairs of a busy scene from the start, so the first crowded step allocates nothing.
  ContactTracker() {
    touches_.reserve(kStartCapacity);
    touching_.reserve(kStartCapacity);
    next_.reserve(kStartCapacity);
    begun_.reserve(kStartCapacity);
  }
  // Reads every manifold of the dispatcher; returns the pairs that began, in registration order.
  const std::vector<ContactBegin>& Update(btDispatcher& dispatcher);
  // Drops the pairs of a collider leaving the world, so meeting it again is a new contact.
  void Forget(uint64_t serial);
  int touchingCount() const { return static_cast<int>(touching_.size()); }

 private:
  static constexpr size_t kStartCapacity = 64;
  struct Key {
    uint64_t a = 0;
    uint64_t b = 0;
    friend bool operator<(const Key& l, const Key& r) { return l.a != r.a ? l.a < r.a : l.b < r.b; }
    friend bool operator==(const Key& l, const Key& r) { return l.a == r.a && l.b == r.b; }
  };
  struct Touch {
    Key key;
    ColliderProxy* a = nullptr;
    ColliderProxy* b = nullptr;
    float distance = 0;
    btVector3 point{0, 0, 0};
    btVector3 normalOnB{0, 0, 0};
  };

  std::vector<Touch> touches_;
  std::vector<Key> touching_;  // sorted
  std::vector<Key> next_;
  std::vector<ContactBegin> begun_;
};

}  // namespace engine::detail
