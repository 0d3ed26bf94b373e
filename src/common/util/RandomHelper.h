// Integer and float ranges, weighted picks and shuffles on one shared generator.
#pragma once

#include <random>
#include <utility>
#include <vector>

// The generator is made on first use, seeded from the clock, so runs differ. It is not the
// engine's shared generator. Main thread only: nothing is locked.
class RandomHelper {
 public:
  RandomHelper() = delete;

  // min ≤ result < max; equal bounds give min; min above max is std::invalid_argument.
  static int RandInt(int min, int max);
  static int RandInt(int max);
  // u × (max − min) + min with u uniform in [0, 1), in double precision.
  static float RandFloat(float min, float max);
  // Index i with probability values[i] / sum; 0 when empty or all zero.
  static int Random(const std::vector<int>& values);

  // Fisher–Yates from the end; fewer than two elements draw nothing.
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    Shuffle(list, Generator());
  }
  // The same on any uniform random bit generator.
  template <class T, class G>
  static void Shuffle(std::vector<T>& list, G& generator) {
    if (list.size() < 2) return;
    for (size_t n = list.size(); n >= 2; --n) {
      const size_t k = std::uniform_int_distribution<size_t>(0, n - 1)(generator);
      std::swap(list[n - 1], list[k]);
    }
  }

  // The shared generator, `random`.
  static std::mt19937& Generator();
};
