/*
 * Draws integers and floats from one process-wide Mersenne Twister, seeded by the system's random
 * device until InitState sets a repeatable sequence.
 */
#include "engine/core/Random.h"

namespace engine {

std::mt19937& Random::Generator() {
  static std::mt19937 gen{std::random_device{}()};
  return gen;
}

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // The distribution includes both ends: Range(0, 3) asks for 0 to 2.
  return std::uniform_int_distribution<int>(min, maxExclusive - 1)(Generator());
}

float Random::Range(float min, float max) {
  if (max <= min) return min;
  float t = std::uniform_real_distribution<float>(0.0f, 1.0f)(Generator());
  return min + (max - min) * t;
}

float Random::Value() { return Range(0.0f, 1.0f); }

void Random::InitState(uint32_t seed) { Generator().seed(seed); }

}  // namespace engine
