// Draws the game's icon, a road running to the horizon with the player's car on it, into
// square PNGs: curveway_icongen <folder> <size>... writes <folder>/curveway-<size>.png.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/platform/Png.h"

namespace {

using glm::vec2;
using glm::vec4;

constexpr int kSamples = 4;  // per axis, for smooth edges

const vec4 kSkyTop{0.16f, 0.45f, 0.85f, 1.0f};
const vec4 kSkyLow{0.55f, 0.80f, 0.98f, 1.0f};
const vec4 kGrass{0.27f, 0.66f, 0.30f, 1.0f};
const vec4 kRoad{0.25f, 0.26f, 0.30f, 1.0f};
const vec4 kLine{0.97f, 0.97f, 0.92f, 1.0f};
const vec4 kBody{0.90f, 0.17f, 0.15f, 1.0f};
const vec4 kGlass{0.18f, 0.22f, 0.30f, 1.0f};
const vec4 kWheel{0.08f, 0.08f, 0.09f, 1.0f};
const vec4 kClear{0.0f};

bool InRoundedSquare(vec2 p, float radius) {
  const vec2 q = glm::max(glm::abs(p - vec2(0.5f)) - vec2(0.5f - radius), vec2(0.0f));
  return glm::length(q) <= radius;
}

bool InBox(vec2 p, vec2 lo, vec2 hi) { return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y; }

// The colour at a point of the unit square, y down.
vec4 Shade(vec2 p) {
  if (!InRoundedSquare(p, 0.18f)) return kClear;
  constexpr float horizon = 0.42f;
  // The road narrows from the bottom edge to a point on the horizon.
  const float depth = std::clamp((p.y - horizon) / (1.0f - horizon), 0.0f, 1.0f);
  const float halfWidth = 0.04f + 0.40f * depth;
  const float x = p.x - 0.5f;

  // The car: body, rear window, wheels, seen from behind.
  if (InBox(p, {0.33f, 0.70f}, {0.67f, 0.86f})) {
    if (InBox(p, {0.39f, 0.72f}, {0.61f, 0.77f})) return kGlass;
    return kBody;
  }
  if (InBox(p, {0.30f, 0.82f}, {0.38f, 0.92f}) || InBox(p, {0.62f, 0.82f}, {0.70f, 0.92f})) return kWheel;

  if (p.y < horizon) return glm::mix(kSkyTop, kSkyLow, p.y / horizon);
  if (std::abs(x) > halfWidth) return kGrass;
  // Dashes that lengthen toward the viewer.
  const float lineHalf = 0.006f + 0.018f * depth;
  if (std::abs(x) < lineHalf && std::fmod(std::sqrt(depth) * 6.0f, 1.0f) < 0.55f) return kLine;
  return kRoad;
}

std::vector<glm::u8vec4> Draw(int size) {
  std::vector<glm::u8vec4> pixels(static_cast<size_t>(size) * size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      vec4 sum(0.0f);
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const vec2 p((x + (sx + 0.5f) / kSamples) / size, (y + (sy + 0.5f) / kSamples) / size);
          const vec4 c = Shade(p);
          sum += vec4(glm::vec3(c) * c.a, c.a);  // averaged premultiplied
        }
      }
      sum /= static_cast<float>(kSamples * kSamples);
      const vec4 c = sum.a > 0.0f ? vec4(glm::vec3(sum) / sum.a, sum.a) : vec4(0.0f);
      // Png takes the bottom row first.
      pixels[static_cast<size_t>(size - 1 - y) * size + x] = glm::u8vec4(
          glm::round(glm::clamp(c, 0.0f, 1.0f) * 255.0f));
    }
  }
  return pixels;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: curveway_icongen <folder> <size>...\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  for (int i = 2; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size < 16 || size > 1024) {
      std::fprintf(stderr, "curveway_icongen: bad size %s\n", argv[i]);
      return 2;
    }
    const auto pixels = Draw(size);
    const std::string file = (folder / ("curveway-" + std::to_string(size) + ".png")).string();
    if (!engine::Png::Write(file, size, size, pixels.data())) return 1;
  }
  return 0;
}
