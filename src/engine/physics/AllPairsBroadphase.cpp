/*
 * Tells Bullet which bounding boxes overlap. Proxies live in numbered slots, and setAabb() merely
 * stores bounds; calculateOverlappingPairs() then drops the pairs that parted, sorts the boxes
 * along z and sweeps them for new pairs. Each overlapping pair is held both in overlapping_, for
 * walking, and as a bit in overlaps_, for a quick lookup, and the two must change together. The
 * pair cache is told only of changes, so its entries for lasting pairs are left alone.
 */
#include "engine/physics/AllPairsBroadphase.h"

#include <algorithm>

namespace engine::detail {

struct AllPairsBroadphase::Proxy : btBroadphaseProxy {
  using btBroadphaseProxy::btBroadphaseProxy;
  // Leads from a proxy Bullet hands back to its place in slots_ and its row of bits.
  int slot = 0;
};

AllPairsBroadphase::AllPairsBroadphase() {
  for (int i = 0; i < kStartSlots; ++i) Grow();
  order_.reserve(kStartSlots);
  overlapping_.reserve(kStartSlots * 8);
}

AllPairsBroadphase::~AllPairsBroadphase() = default;

// One slot more, its row and column of overlap bits clear; the rows widen a word at a time.
void AllPairsBroadphase::Grow() {
  const size_t slots = slots_.size() + 1;
  const size_t words = (slots + 63) / 64;
  if (words > rowWords_) {
    // Room for words * 64 rows of that many words. The 65th slot takes the table from 64 rows of
    // one word to 128 rows of two, 256 words; rows are copied singly because each now starts
    // elsewhere.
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
}

// Expects a < b, as only the lower slot's row is written. With two words a row, pair (3, 70) is
// bit 6 of word 3 * 2 + 1 = 7.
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
  proxy->slot = slot;  // its bits were cleared when the slot's last proxy went
  used_ = std::max(used_, slot + 1);
  // Held by pointer, so the address given to Bullet stays good when slots_ grows.
  slots_[static_cast<size_t>(slot)] = std::move(proxy);
  order_.push_back(slot);  // sorted into place, and its pairs found, at the next step
  return slots_[static_cast<size_t>(slot)].get();
}

void AllPairsBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  const int slot = static_cast<Proxy*>(proxy)->slot;
  // Done while the proxy still exists, since the cached pairs point to it.
  cache_.removeOverlappingPairsContainingProxy(proxy, dispatcher);
  // A bit left set would make the slot's next proxy seem already paired, and that pair would never
  // reach the cache.
  std::erase_if(overlapping_, [this, slot](const Pair& p) {
    if (p.a != slot && p.b != slot) return false;
    SetOverlapping(p.a, p.b, false);
    return true;
  });
  // The sort and the sweep use every slot in order_ without a null check, so it may hold live ones
  // only.
  std::erase(order_, slot);
  slots_[static_cast<size_t>(slot)].reset();
  // Kept in descending order, so the lowest free slot is taken first.
  free_.insert(std::upper_bound(free_.begin(), free_.end(), slot, std::greater<>()), slot);
  while (used_ > 0 && !slots_[static_cast<size_t>(used_ - 1)]) --used_;
}

// The pairs stay as they were until the next calculateOverlappingPairs(), while aabbTest() sees
// the new bounds at once.
void AllPairsBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                                 btDispatcher* /*dispatcher*/) {
  proxy->m_aabbMin = aabbMin;
  proxy->m_aabbMax = aabbMax;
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

// Insertion, stable: from one step to the next the order changes by a few neighbours at most.
void AllPairsBroadphase::SortAlongZ() {
  auto nearZ = [this](int slot) { return slots_[static_cast<size_t>(slot)]->m_aabbMin.z(); };
  for (size_t i = 1; i < order_.size(); ++i) {
    const int slot = order_[i];
    const btScalar z = nearZ(slot);
    size_t j = i;
    // Strictly greater, so boxes with equal near ends keep their order and the sweep stays
    // repeatable.
    for (; j > 0 && nearZ(order_[j - 1]) > z; --j) order_[j] = order_[j - 1];
    order_[j] = slot;
  }
}

void AllPairsBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
  // Pairs that stopped overlapping first, so a pair found again below is a new one.
  for (size_t i = 0; i < overlapping_.size();) {
    const Pair p = overlapping_[i];
    Proxy* pa = slots_[static_cast<size_t>(p.a)].get();
    Proxy* pb = slots_[static_cast<size_t>(p.b)].get();
    if (TestAabbAgainstAabb2(pa->m_aabbMin, pa->m_aabbMax, pb->m_aabbMin, pb->m_aabbMax)) {
      ++i;
      continue;
    }
    SetOverlapping(p.a, p.b, false);
    cache_.removeOverlappingPair(pa, pb, dispatcher);
    // The last pair fills the gap and i stays put, so that pair is tested next.
    overlapping_[i] = overlapping_.back();
    overlapping_.pop_back();
  }
  // Every box against those that start along z before it ends there.
  SortAlongZ();
  for (size_t i = 0; i < order_.size(); ++i) {
    Proxy* pa = slots_[static_cast<size_t>(order_[i])].get();
    const btScalar farZ = pa->m_aabbMax.z();
    for (size_t j = i + 1; j < order_.size(); ++j) {
      Proxy* pb = slots_[static_cast<size_t>(order_[j])].get();
      // Near ends only rise from here, so no later box can reach this one. For a box ending at 5,
      // near ends of 2 and 5 are tested and 6 ends the loop.
      if (pb->m_aabbMin.z() > farZ) break;
      if (!TestAabbAgainstAabb2(pa->m_aabbMin, pa->m_aabbMax, pb->m_aabbMin, pb->m_aabbMax)) continue;
      // Sweep order says nothing about slot order, so the pair is put lower slot first to match
      // the bit table.
      const int a = std::min(pa->slot, pb->slot);
      const int b = std::max(pa->slot, pb->slot);
      if (Overlapping(a, b)) continue;
      // Marked even if the cache's filter refuses the pair, so it is offered once for as long as
      // the overlap lasts.
      SetOverlapping(a, b, true);
      overlapping_.push_back({a, b});
      cache_.addOverlappingPair(pa, pb);
    }
  }
}

void AllPairsBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
  // Starts inside out, so the first box replaces both corners; with no proxies it is returned that
  // way.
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
