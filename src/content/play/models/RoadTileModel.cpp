// One road tile: asphalt with dashed lane lines and solid edge lines, red and white kerbs,
// banded grass, and scenery on both sides at irregular spacing, merged into one mesh per material
// since a dozen tiles are live and every renderer of a tile is bent each frame.
#include <cmath>
#include <cstdint>

#include "content/play/PlayModels.h"
#include "content/play/models/NightGlow.h"
#include "content/play/models/MeshBuilder.h"
#include "content/play/models/Parts.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"

namespace content {
namespace {

constexpr float kRoadHalfWidth = 4.5f;
constexpr float kKerbWidth = 0.7f;
constexpr float kGrassEdge = 90.0f;
constexpr float kLaneLineX = 1.275f;  // halfway between the lanes at 0 and ±2.55
constexpr float kEdgeLineX = 4.15f;
constexpr float kLineY = 0.012f;
constexpr float kLampX = 5.7f;
constexpr float kLampHeight = 5.2f;
constexpr float kLampReach = 1.5f;

constexpr glm::vec4 kAsphalt{0.23f, 0.24f, 0.27f, 1};
constexpr glm::vec4 kLine{0.95f, 0.95f, 0.92f, 1};
constexpr glm::vec4 kKerbRed{0.85f, 0.16f, 0.14f, 1};
constexpr glm::vec4 kGrass{0.36f, 0.68f, 0.25f, 1};
constexpr glm::vec4 kGrassDark{0.31f, 0.61f, 0.22f, 1};
constexpr glm::vec4 kTrunk{0.45f, 0.29f, 0.16f, 1};
constexpr glm::vec4 kLeaves{0.16f, 0.52f, 0.22f, 1};
constexpr glm::vec4 kLeavesLight{0.26f, 0.64f, 0.24f, 1};
constexpr glm::vec4 kRock{0.55f, 0.55f, 0.58f, 1};
constexpr glm::vec4 kWood{0.62f, 0.45f, 0.28f, 1};
constexpr glm::vec4 kPole{0.50f, 0.52f, 0.56f, 1};
constexpr glm::vec4 kLampLight{1.0f, 0.93f, 0.70f, 1};
constexpr glm::vec4 kGlow{1.0f, 0.88f, 0.5f, 1};

// Small and repeatable: every tile gets its own scenery, the same in every run of the process.
struct Dice {
  uint32_t state;
  float Next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / 16777216.0f;
  }
  float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }
};

int Count(float length, float spacing) {
  const int n = static_cast<int>(std::lround(length / spacing));
  return n < 1 ? 1 : n;
}

void Ground(MeshBuilder& b, float length) {
  const int segments = Count(length, 5.0f);
  b.Strip(-kRoadHalfWidth, kRoadHalfWidth, 0.0f, length, 0.0f, kAsphalt, segments);
  for (float side : {-1.0f, 1.0f}) {
    // Solid edge line.
    const float ex = side * kEdgeLineX;
    b.Strip(ex - 0.08f, ex + 0.08f, 0.0f, length, kLineY, kLine, segments);
    // Dashed lane line: half of every period painted, so the dashes join across tiles.
    const int dashes = Count(length, 6.0f);
    const float period = length / static_cast<float>(dashes);
    const float lx = side * kLaneLineX;
    for (int i = 0; i < dashes; ++i) {
      const float z = period * static_cast<float>(i);
      b.Strip(lx - 0.07f, lx + 0.07f, z, z + period * 0.5f, kLineY, kLine);
    }
    // Kerb: raised blocks, red and white by turns.
    const int blocks = Count(length, 2.5f);
    const float block = length / static_cast<float>(blocks);
    const float kx = side * (kRoadHalfWidth + kKerbWidth * 0.5f);
    for (int i = 0; i < blocks; ++i) {
      b.Box({kx, 0.06f, block * (static_cast<float>(i) + 0.5f)}, {kKerbWidth, 0.12f, block},
            i % 2 == 0 ? kKerbRed : palette::kWhite);
    }
    // Grass in mown bands.
    const float g0 = side * (kRoadHalfWidth + kKerbWidth), g1 = side * kGrassEdge;
    const int bands = Count(length, 5.0f);
    const float band = length / static_cast<float>(bands);
    for (int i = 0; i < bands; ++i) {
      const float z = band * static_cast<float>(i);
      b.Strip(std::min(g0, g1), std::max(g0, g1), z, z + band, -0.02f, i % 2 == 0 ? kGrass : kGrassDark);
    }
  }
}

void Tree(MeshBuilder& b, Dice& dice, const glm::vec3& at) {
  const float s = dice.Range(0.8f, 1.5f);
  const float trunk = 1.1f * s;
  b.Cylinder(at, at + glm::vec3(0, trunk, 0), 0.18f * s, 6, kTrunk);
  if (dice.Next() < 0.3f) {
    // A round broadleaf now and then among the firs.
    b.Ball(at + glm::vec3(0, trunk + 1.1f * s, 0), glm::vec3(1.3f, 1.2f, 1.3f) * s, 7, kLeavesLight);
    return;
  }
  b.Cone(at + glm::vec3(0, trunk, 0), at + glm::vec3(0, trunk + 2.6f * s, 0), 1.3f * s, 7, kLeaves);
  b.Cone(at + glm::vec3(0, trunk + 1.3f * s, 0), at + glm::vec3(0, trunk + 3.6f * s, 0), 0.95f * s, 7, kLeavesLight);
}

void Rocks(MeshBuilder& b, Dice& dice, const glm::vec3& at) {
  const int n = 1 + static_cast<int>(dice.Next() * 3.0f);
  for (int i = 0; i < n; ++i) {
    const float r = dice.Range(0.35f, 0.9f);
    const glm::vec3 p = at + glm::vec3(dice.Range(-1.0f, 1.0f), r * 0.35f, dice.Range(-1.0f, 1.0f));
    b.Ball(p, glm::vec3(r, r * 0.7f, r * dice.Range(0.8f, 1.2f)), 6, kRock);
  }
}

void Fence(MeshBuilder& b, float x, float length) {
  const int posts = Count(length, 2.5f);
  const float step = length / static_cast<float>(posts);
  for (int i = 0; i < posts; ++i) b.Box({x, 0.5f, step * static_cast<float>(i)}, {0.14f, 1.0f, 0.14f}, kWood);
  for (float y : {0.45f, 0.85f}) b.Box({x, y, length * 0.5f}, {0.06f, 0.1f, length}, kWood);
}

void Lamp(MeshBuilder& pole, MeshBuilder& light, MeshBuilder& glow, float side, float z) {
  const float x = side * kLampX;
  pole.Cylinder({x, 0, z}, {x, kLampHeight, z}, 0.09f, 6, kPole);
  pole.Box({x - side * kLampReach * 0.5f, kLampHeight, z}, {kLampReach, 0.1f, 0.12f}, kPole);
  const glm::vec3 head(x - side * kLampReach, kLampHeight - 0.1f, z);
  pole.Box(head + glm::vec3(0, 0.05f, 0), {0.55f, 0.12f, 0.3f}, kPole);
  light.Box(head - glm::vec3(0, 0.04f, 0), {0.45f, 0.06f, 0.22f}, kLampLight);
  // At night: nested shells round the head, brightest at the middle where they overlap.
  for (float r : {0.35f, 0.6f, 0.95f}) glow.Ball(head, glm::vec3(r), 8, kGlow);
}

void Scenery(MeshBuilder& b, MeshBuilder& lights, MeshBuilder& glow, Dice& dice, float length) {
  for (float side : {-1.0f, 1.0f}) {
    // One lamp a tile per side, staggered so the two sides take turns.
    Lamp(b, lights, glow, side, side < 0 ? length * 0.1f : length * 0.6f);
    if (dice.Next() < 0.3f) Fence(b, side * 6.6f, length);
    float z = dice.Range(0.0f, 3.0f);
    while (z < length) {
      const float kind = dice.Next();
      if (kind < 0.6f) {
        Tree(b, dice, {side * dice.Range(8.0f, 18.0f), 0.0f, z});
      } else if (kind < 0.85f) {
        Rocks(b, dice, {side * dice.Range(7.0f, 12.0f), 0.0f, z});
      }
      // A second, sparser row further out gives the roadside depth.
      if (dice.Next() < 0.5f) Tree(b, dice, {side * dice.Range(22.0f, 45.0f), 0.0f, z + dice.Range(-1.0f, 1.0f)});
      z += dice.Range(2.5f, 7.0f);
    }
  }
}

}  // namespace

void AddRoadTileModel(engine::SceneObject& parent, float length) {
  static uint32_t tilesMade = 0;
  Dice dice{0x9e3779b9u ^ (++tilesMade * 2654435761u)};
  MeshBuilder ground, scenery, lights, glow;
  Ground(ground, length);
  Scenery(scenery, lights, glow, dice, length);
  // The scenery stands still on the ground: one mesh with it, drawn after it as before.
  ground.Append(scenery);
  AddPart(parent, "Ground", ground);
  AddPart(parent, "Lamps", lights, engine::Material::Shading::Unlit);
  auto* halo = AddPart(parent, "Glow", glow, engine::Material::Shading::Unlit);
  halo->material().SetColor({1.0f, 1.0f, 1.0f, 0.22f});
  halo->sceneObject().AddComponent<NightGlow>();
}

}  // namespace content
