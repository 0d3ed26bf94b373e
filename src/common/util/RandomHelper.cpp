/*
 * Integer, float and weighted draws all advance one static Mersenne Twister, while equal integer
 * bounds return early and leave it untouched.
 */
#include "common/util/RandomHelper.h"

#include <chrono>
#include <stdexcept>
#include <string>

std::mt19937& RandomHelper::Generator() {
  static std::mt19937 random{
      static_cast<std::mt19937::result_type>(std::chrono::system_clock::now().time_since_epoch().count())};
  return random;
}

int RandomHelper::RandInt(int min, int max) {
  if (min > max) {
    throw std::invalid_argument("RandomHelper::RandInt: min " + std::to_string(min) + " is above max " +
                                std::to_string(max));
  }
  // Must come before the draw: min to max - 1 would be a reversed range, which the distribution
  // does not allow.
  if (min == max) return min;
  return std::uniform_int_distribution<int>(min, max - 1)(Generator());
}

int RandomHelper::RandInt(int max) { return RandInt(0, max); }

float RandomHelper::RandFloat(float min, float max) {
  double u = std::generate_canonical<double, 53>(Generator());
  if (u >= 1.0) u = std::nextafter(1.0, 0.0);  // some library versions can round up to 1
  return static_cast<float>(u * (static_cast<double>(max) - min) + min);
}

// Draws r below the sum, then subtracts each weight passed. With {2, 0, 3}, r = 2 passes index 0,
// becomes 0, cannot match the zero weight and lands on index 2.
int RandomHelper::Random(const std::vector<int>& values) {
  int sum = 0;
  for (int v : values) sum += v;
  int r = RandInt(0, sum);
  for (size_t i = 0; i < values.size(); ++i) {
    if (r < values[i]) return static_cast<int>(i);
    r -= values[i];
  }
  return 0;
}
