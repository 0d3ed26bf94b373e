// RandomHelper: range bounds, weighted picks and the shuffle, which must draw nothing for
// lists too short to shuffle.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <stdexcept>
#include <vector>

#include "common/util/RandomHelper.h"

namespace {

// A generator that counts its draws.
struct CountingGenerator {
  using result_type = std::mt19937::result_type;
  // The standard library's shuffle and distributions need min and max as constant expressions.
  // They must match the wrapped engine, whose raw values are passed on.
  static constexpr result_type min() { return std::mt19937::min(); }
  static constexpr result_type max() { return std::mt19937::max(); }
  result_type operator()() {
    ++draws;
    return engine();
  }
  std::mt19937 engine{7};
  int draws = 0;
};

TEST(RandomHelper, RandIntStaysInsideItsHalfOpenRange) {
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = RandomHelper::RandInt(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    seen.insert(v);
  }
  // The upper bound is left out, so -2 to 3 gives five values: -2, -1, 0, 1 and 2.
  EXPECT_EQ(seen.size(), 5u);
  // Equal bounds return that bound, one argument counts from 0 up to but not including it, and
  // reversed bounds throw.
  EXPECT_EQ(RandomHelper::RandInt(4, 4), 4);
  EXPECT_EQ(RandomHelper::RandInt(1), 0);
  EXPECT_THROW(RandomHelper::RandInt(5, 4), std::invalid_argument);
}

TEST(RandomHelper, RandFloatStaysInsideItsRange) {
  for (int i = 0; i < 2000; ++i) {
    const float v = RandomHelper::RandFloat(-1.0f, 1.0f);
    ASSERT_GE(v, -1.0f);
    ASSERT_LE(v, 1.0f);
  }
  EXPECT_EQ(RandomHelper::RandFloat(2.0f, 2.0f), 2.0f);
}

TEST(RandomHelper, RandomPicksByWeight) {
  for (int i = 0; i < 200; ++i) {
    ASSERT_EQ(RandomHelper::Random({0, 5}), 1);
    ASSERT_EQ(RandomHelper::Random({3}), 0);
  }
  EXPECT_EQ(RandomHelper::Random({}), 0);
  int first = 0;
  for (int i = 0; i < 20000; ++i) first += RandomHelper::Random({1, 3}) == 0;
  // Index 0 holds 1 of 4 parts of the weight, hence 0.25; the tolerance is over six standard
  // deviations at 20000 draws.
  EXPECT_NEAR(first / 20000.0, 0.25, 0.02);
}

TEST(RandomHelper, ShuffleKeepsTheElementsAndDrawsNothingForShortLists) {
  CountingGenerator gen;
  std::vector<int> one{42};
  RandomHelper::Shuffle(one, gen);
  std::vector<int> none;
  RandomHelper::Shuffle(none, gen);
  EXPECT_EQ(gen.draws, 0);
  EXPECT_EQ(one, std::vector<int>{42});

  std::vector<int> many{1, 2, 3, 4, 5, 6, 7, 8};
  bool moved = false;
  // A fair shuffle of eight elements may leave them in order, with a chance of 1 in 40320, so
  // several tries are allowed before the test fails.
  for (int i = 0; i < 5 && !moved; ++i) {
    RandomHelper::Shuffle(many);
    moved = !std::is_sorted(many.begin(), many.end());
  }
  EXPECT_TRUE(moved);
  // Sorting back and comparing shows that no element was lost or doubled.
  std::sort(many.begin(), many.end());
  EXPECT_EQ(many, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(RandomHelper, ShuffleReachesEveryOrder) {
  std::set<std::vector<int>> orders;
  std::vector<int> list{1, 2, 3};
  for (int i = 0; i < 600; ++i) {
    RandomHelper::Shuffle(list);
    orders.insert(list);
  }
  // Three elements have 3! = 6 orders. With 600 shuffles, a fair one has practically no chance of
  // missing any.
  EXPECT_EQ(orders.size(), 6u);
}

}  // namespace
