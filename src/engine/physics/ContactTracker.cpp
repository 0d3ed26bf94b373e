/*
 * Turns Bullet's contact points into a list of collider pairs that have just begun to touch. Each
 * update maps points to colliders, keeps the deepest point per pair, and compares the pairs with
 * those remembered from the update before. That memory must stay sorted by key, since it is binary
 * searched. The returned list is a member buffer that the next update overwrites.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>

namespace engine::detail {
namespace {

// The collider behind one side of a contact point; a body's compound names its child.
ColliderProxy* ColliderAt(const btCollisionObject* object, int childIndex) {
  if (object->getUserIndex() == kColliderObject) return static_cast<ColliderProxy*>(object->getUserPointer());
  auto* body = static_cast<BodyProxy*>(object->getUserPointer());
  if (body->solids.empty()) return nullptr;
  // An index outside the list falls back to the first solid.
  if (childIndex >= 0 && childIndex < static_cast<int>(body->solids.size())) return body->solids[childIndex];
  return body->solids.front();
}

}  // namespace

const std::vector<ContactBegin>& ContactTracker::Update(btDispatcher& dispatcher) {
  touches_.clear();
  const int manifolds = dispatcher.getNumManifolds();
  for (int m = 0; m < manifolds; ++m) {
    const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
    // The duplicate search covers this manifold only; a pair repeated across manifolds is merged
    // after the sort.
    const size_t first = touches_.size();
    for (int i = 0; i < manifold->getNumContacts(); ++i) {
      const btManifoldPoint& pt = manifold->getContactPoint(i);
      ColliderProxy* a = ColliderAt(manifold->getBody0(), pt.m_index0);
      ColliderProxy* b = ColliderAt(manifold->getBody1(), pt.m_index1);
      if (!a || !b || a == b) continue;
      Touch t;
      t.distance = pt.getDistance();
      t.point = pt.m_positionWorldOnB;
      t.normalOnB = pt.m_normalWorldOnB;
      // The lower serial becomes a, so serials 7 and 3 give key {3, 7} whichever way Bullet
      // ordered them; point and normal must change sides too.
      if (a->serial > b->serial) {
        std::swap(a, b);
        t.point = pt.m_positionWorldOnA;
        t.normalOnB = -t.normalOnB;
      }
      t.key = {a->serial, b->serial};
      t.a = a;
      t.b = b;
      // Points of one manifold mostly share their pair (several only for compound children).
      auto same = std::find_if(touches_.begin() + static_cast<std::ptrdiff_t>(first), touches_.end(),
                               [&](const Touch& o) { return o.key == t.key; });
      if (same == touches_.end()) {
        touches_.push_back(t);
      } else if (t.distance < same->distance) {
        *same = t;
      }
    }
  }
  // One entry per pair, keeping its deepest point.
  std::sort(touches_.begin(), touches_.end(),
            [](const Touch& l, const Touch& r) { return l.key == r.key ? l.distance < r.distance : l.key < r.key; });
  next_.clear();
  begun_.clear();
  for (size_t i = 0; i < touches_.size();) {
    const Touch& deepest = touches_[i];
    size_t j = i + 1;
    while (j < touches_.size() && touches_[j].key == deepest.key) ++j;
    const bool was = std::binary_search(touching_.begin(), touching_.end(), deepest.key);
    // At distance 0.01 a new pair is ignored, but a remembered one stays and does not begin again.
    if (was || deepest.distance <= 0.0f) next_.push_back(deepest.key);
    if (!was && deepest.distance <= 0.0f) {
      begun_.push_back({deepest.a->collider, deepest.b->collider, deepest.point, deepest.normalOnB});
    }
    i = j;
  }
  // Filled in key order, so the result is already sorted.
  touching_.swap(next_);
  return begun_;
}

void ContactTracker::Forget(uint64_t serial) {
  // Erasing keeps the order of the rest, so no new sort is needed.
  std::erase_if(touching_, [serial](const Key& k) { return k.a == serial || k.b == serial; });
}

}  // namespace engine::detail
