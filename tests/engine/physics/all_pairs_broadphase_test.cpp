// The physics world's broadphase on its own: the pair cache holds exactly the pairs whose boxes
// overlap after each step, whatever was moved, made or destroyed, in slots taken again.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "engine/physics/AllPairsBroadphase.h"

namespace {

using engine::detail::AllPairsBroadphase;
using Pairs = std::set<std::pair<int, int>>;

class Broadphase : public ::testing::Test {
 protected:
  ~Broadphase() override {
    for (btBroadphaseProxy* p : proxies) {
      if (p) broadphase.destroyProxy(p, nullptr);
    }
  }
  // A unit box at x, named by its index; a null user pointer is never filtered out.
  int Make(float x) {
    const btVector3 at(x, 0, 0);
    proxies.push_back(broadphase.createProxy(at - btVector3(0.5f, 0.5f, 0.5f), at + btVector3(0.5f, 0.5f, 0.5f), 0,
                                             nullptr, -1, -1, nullptr));
    return static_cast<int>(proxies.size()) - 1;
  }
  void Move(int i, float x) {
    const btVector3 at(x, 0, 0);
    broadphase.setAabb(proxies[static_cast<size_t>(i)], at - btVector3(0.5f, 0.5f, 0.5f),
                       at + btVector3(0.5f, 0.5f, 0.5f), nullptr);
  }
  void Destroy(int i) {
    broadphase.destroyProxy(proxies[static_cast<size_t>(i)], nullptr);
    proxies[static_cast<size_t>(i)] = nullptr;
  }
  // The cache's pairs after a step, by the indices Make gave.
  Pairs Step() {
    broadphase.calculateOverlappingPairs(nullptr);
    Pairs out;
    btBroadphasePairArray& array = broadphase.getOverlappingPairCache()->getOverlappingPairArray();
    for (int k = 0; k < array.size(); ++k) {
      const auto a = std::find(proxies.begin(), proxies.end(), array[k].m_pProxy0) - proxies.begin();
      const auto b = std::find(proxies.begin(), proxies.end(), array[k].m_pProxy1) - proxies.begin();
      out.insert({static_cast<int>(std::min(a, b)), static_cast<int>(std::max(a, b))});
    }
    return out;
  }

  AllPairsBroadphase broadphase;
  std::vector<btBroadphaseProxy*> proxies;
};

TEST_F(Broadphase, HoldsExactlyThePairsThatOverlapAsBoxesMoveComeAndGo) {
  const int a = Make(0), b = Make(0.8f), c = Make(5);
  EXPECT_EQ(Step(), (Pairs{{a, b}}));
  Move(c, 1.5f);  // now touching b only
  EXPECT_EQ(Step(), (Pairs{{a, b}, {b, c}}));
  Move(a, -3);
  EXPECT_EQ(Step(), (Pairs{{b, c}}));
  EXPECT_EQ(Step(), (Pairs{{b, c}})) << "nothing moved: nothing changes";
  // b's slot is taken again by a box far away: none of b's pairs may come back with it.
  Destroy(b);
  EXPECT_EQ(Step(), Pairs{});
  const int d = Make(20);
  EXPECT_EQ(Step(), Pairs{});
  Move(d, 1.0f);
  EXPECT_EQ(Step(), (Pairs{{c, d}}));
  // A box made in the slot of one that overlapped a neighbour, right where it overlaps it too.
  Move(a, 10);
  const int e = Make(10.8f);
  EXPECT_EQ(Step(), (Pairs{{a, e}, {c, d}}));
  Destroy(e);
  const int f = Make(10.5f);
  EXPECT_EQ(Step(), (Pairs{{a, f}, {c, d}}));
}

TEST_F(Broadphase, GrowsPastTheSlotsMadeUpFrontWithEveryPairFound) {
  constexpr int kBoxes = 150;  // a row of boxes, each touching the next
  for (int i = 0; i < kBoxes; ++i) Make(static_cast<float>(i) * 0.9f);
  Pairs expected;
  for (int i = 0; i + 1 < kBoxes; ++i) expected.insert({i, i + 1});
  EXPECT_EQ(Step(), expected);
  Move(kBoxes - 1, -100);
  expected.erase({kBoxes - 2, kBoxes - 1});
  EXPECT_EQ(Step(), expected);
}

}  // namespace
