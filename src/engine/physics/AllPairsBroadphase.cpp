#include "engine/physics/AllPairsBroadphase.h"

#include <algorithm>

namespace engine::detail {

struct AllPairsBroadphase::Proxy : btBroadphaseProxy {
  using btBroadphaseProxy::btBroadphaseProxy;
  int slot = 0;
};

AllPairsBroadphase::AllPairsBroadphase() {
  for (int i = 0; i < kStartSlots; ++i) Grow();
}

AllPairsBroadphase::~AllPairsBroadphase() = default;

// One slot more, its row and column of overlap bits clear; the rows widen a word at a time.
void AllPairsBroadphase::Grow() {
  const size_t slots = slots_.size() + 1;
  const size_t words = (slots + 63) / 64;
  if (words > rowWords_) {
    std::vector<uint64_t> wider(words * words * 64, 0);
    for (size_t row = 0; row < slots_.size(); ++row) {
      std::copy_n(overlaps_.begin() + static_cast<std::ptrdiff_t>(row * rowWords_), rowWords_,
                  wider.begin() + static_cast<std::ptrdiff_t>(row * words));
    }
    overlaps_.swap(wider);
    rowWords_ = words;
  }
  free_.insert(free_.begin(), static_cast<int>(slots_.size()));  // the lowest free slot is taken first
  slots_.emplace_back();
  moved_.push_back(0);
}

bool AllPairsBroadphase::Overlapping(int a, int b) const {
  const size_t bit = static_cast<size_t>(b);
  return (overlaps_[static_cast<size_t>(a) * rowWords_ + bit / 64] >> (bit % 64)) & 1u;
}

void AllPairsBroadphase::SetOverlapping(int a, int b, bool overlapping) {
  const size_t bit = static_cast<size_t>(b);
  uint64_t& word = overlaps_[static_cast<size_t>(a) * rowWords_ + bit / 64];
  const uint64_t mask = uint64_t{1} << (bit % 64);
  word = overlapping ? word | mask : word & ~mask;
}

btBroadphaseProxy* AllPairsBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax,
                                                   int /*shapeType*/, void* userPtr, int collisionFilterGroup,
                                                   int collisionFilterMask, btDispatcher* /*dispatcher*/) {
  if (free_.empty()) Grow();
  const int slot = free_.back();
  free_.pop_back();
  auto proxy = std::make_unique<Proxy>(aabbMin, aabbMax, userPtr, collisionFilterGroup, collisionFilterMask);
  proxy->m_uniqueId = nextId_++;
  proxy->slot = slot;
  for (int other = 0; other < used_; ++other) {
    if (other < slot) SetOverlapping(other, slot, false);
    if (other > slot) SetOverlapping(slot, other, false);
  }
  moved_[static_cast<size_t>(slot)] = 1;  // its pairs are found at the next step
  used_ = std::max(used_, slot + 1);
  slots_[static_cast<size_t>(slot)] = std::move(proxy);
  return slots_[static_cast<size_t>(slot)].get();
}

void AllPairsBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  const int slot = static_cast<Proxy*>(proxy)->slot;
  cache_.removeOverlappingPairsContainingProxy(proxy, dispatcher);
  slots_[static_cast<size_t>(slot)].reset();
  // Kept in descending order, so the lowest free slot is taken first.
  free_.insert(std::upper_bound(free_.begin(), free_.end(), slot, std::greater<>()), slot);
  while (used_ > 0 && !slots_[static_cast<size_t>(used_ - 1)]) --used_;
}

void AllPairsBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                                 btDispatcher* /*dispatcher*/) {
  proxy->m_aabbMin = aabbMin;
  proxy->m_aabbMax = aabbMax;
  moved_[static_cast<size_t>(static_cast<Proxy*>(proxy)->slot)] = 1;
}

void AllPairsBroadphase::getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const {
  aabbMin = proxy->m_aabbMin;
  aabbMax = proxy->m_aabbMax;
}

void AllPairsBroadphase::rayTest(const btVector3& /*rayFrom*/, const btVector3& /*rayTo*/,
                                 btBroadphaseRayCallback& rayCallback, const btVector3& /*aabbMin*/,
                                 const btVector3& /*aabbMax*/) {
  for (int slot = 0; slot < used_; ++slot) {
    if (Proxy* p = slots_[static_cast<size_t>(slot)].get()) rayCallback.process(p);
  }
}

void AllPairsBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                                  btBroadphaseAabbCallback& callback) {
  for (int slot = 0; slot < used_; ++slot) {
    Proxy* p = slots_[static_cast<size_t>(slot)].get();
    if (p && TestAabbAgainstAabb2(aabbMin, aabbMax, p->m_aabbMin, p->m_aabbMax)) callback.process(p);
  }
}

void AllPairsBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
  for (int a = 0; a < used_; ++a) {
    Proxy* pa = slots_[static_cast<size_t>(a)].get();
    if (!pa) continue;
    const bool aMoved = moved_[static_cast<size_t>(a)] != 0;
    for (int b = a + 1; b < used_; ++b) {
      Proxy* pb = slots_[static_cast<size_t>(b)].get();
      if (!pb || !(aMoved || moved_[static_cast<size_t>(b)])) continue;
      const bool overlapping = TestAabbAgainstAabb2(pa->m_aabbMin, pa->m_aabbMax, pb->m_aabbMin, pb->m_aabbMax);
      if (overlapping == Overlapping(a, b)) continue;
      SetOverlapping(a, b, overlapping);
      if (overlapping) {
        cache_.addOverlappingPair(pa, pb);
      } else {
        cache_.removeOverlappingPair(pa, pb, dispatcher);
      }
    }
  }
  std::fill(moved_.begin(), moved_.begin() + used_, uint8_t{0});
}

void AllPairsBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
  aabbMin.setValue(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
  aabbMax.setValue(-BT_LARGE_FLOAT, -BT_LARGE_FLOAT, -BT_LARGE_FLOAT);
  for (int slot = 0; slot < used_; ++slot) {
    if (const Proxy* p = slots_[static_cast<size_t>(slot)].get()) {
      aabbMin.setMin(p->m_aabbMin);
      aabbMax.setMax(p->m_aabbMax);
    }
  }
}

}  // namespace engine::detail
