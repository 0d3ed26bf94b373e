// The physics world's broadphase: every pair of boxes compared at each step.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine::detail {

// A game scene holds a few dozen boxes, most of which move a little every step along the road.
// Sweeping them in order of their near ends along z, kept sorted by insertion from step to step
// (a step reorders few), is cheaper there than keeping Bullet's tree (a moved box is taken out and
// put back, and the tree balances itself) or its sweep and prune (a moved box is sorted along
// three axes): a moved box costs the storing of its bounds, a step compares only the boxes that
// overlap along z and the pairs that overlapped before, and only pairs that begin or stop
// overlapping reach the pair cache, which filters them as Bullet's own broadphases do. New pairs
// are found at the next step, in the order of the sweep, so a run repeats exactly. Owned by the
// physics world; main thread only.
class AllPairsBroadphase final : public btBroadphaseInterface {
 public:
  AllPairsBroadphase();
  ~AllPairsBroadphase() override;
  AllPairsBroadphase(const AllPairsBroadphase&) = delete;
  AllPairsBroadphase& operator=(const AllPairsBroadphase&) = delete;

  btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                 int collisionFilterGroup, int collisionFilterMask, btDispatcher* dispatcher) override;
  void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
               btDispatcher* dispatcher) override;
  void getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const override;
  // Every proxy is offered to the callback, which tests the ray itself.
  void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
               const btVector3& aabbMin, const btVector3& aabbMax) override;
  void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) override;
  void calculateOverlappingPairs(btDispatcher* dispatcher) override;
  btOverlappingPairCache* getOverlappingPairCache() override { return &cache_; }
  const btOverlappingPairCache* getOverlappingPairCache() const override { return &cache_; }
  void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
  void printStats() override {}

 private:
  struct Proxy;
  struct Pair {
    int a, b;  // slots, a < b
  };
  static constexpr int kStartSlots = 64;  // a scene's worth: more only when a scene needs them

  bool Overlapping(int a, int b) const;
  void SetOverlapping(int a, int b, bool overlapping);
  void Grow();
  void SortAlongZ();

  btHashedOverlappingPairCache cache_;
  std::vector<std::unique_ptr<Proxy>> slots_;  // null where free
  std::vector<int> free_;
  std::vector<int> order_;          // the live slots, by the near end of their bounds along z
  std::vector<Pair> overlapping_;   // the pairs whose bounds overlapped at the last step
  std::vector<uint64_t> overlaps_;  // by slot a, a row of bits: b (> a) overlaps it, as in overlapping_
  size_t rowWords_ = 0;
  int used_ = 0;  // slots below this may be in use
  int nextId_ = 1;
};

}  // namespace engine::detail
