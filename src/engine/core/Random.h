// The shared random generator of the game (main thread only).
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  // Integer in [min, maxExclusive); min when the range is empty.
  static int Range(int min, int maxExclusive);
  // Float in [min, max].
  static float Range(float min, float max);
  static float Value();  // [0, 1]
  static void InitState(uint32_t seed);
  static std::mt19937& Generator();
};

}  // namespace engine
