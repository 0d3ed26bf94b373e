// The coin's three looks: a thick standing disc with a rim and a raised emblem on both faces,
// bigger and brighter as it is worth more. The template spins the whole coin; the look bobs.
#include <cmath>
#include <memory>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "content/play/PlayModels.h"
#include "content/play/models/MeshBuilder.h"
#include "content/play/models/Parts.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/decor/SinMove.h"

namespace content {
namespace {

struct CoinShape {
  float radius;
  float thickness;
  glm::vec4 face;
  glm::vec4 rim;
  glm::vec4 emblem;
  int emblemPoints;  // 0 a round boss, 4 a diamond, 5 a star
};

const CoinShape& Shape(int points) {
  static const CoinShape one{0.5f, 0.16f, {1.0f, 0.80f, 0.15f, 1}, {0.86f, 0.58f, 0.06f, 1}, {1.0f, 0.92f, 0.45f, 1},
                             0};
  static const CoinShape two{0.64f, 0.18f, {0.70f, 0.84f, 1.0f, 1}, {0.40f, 0.55f, 0.82f, 1}, {0.95f, 0.98f, 1.0f, 1},
                             4};
  static const CoinShape five{0.8f, 0.2f, {0.12f, 0.85f, 0.38f, 1}, {0.04f, 0.55f, 0.22f, 1}, {1.0f, 1.0f, 1.0f, 1}, 5};
  return points == 5 ? five : points == 2 ? two : one;
}

std::vector<glm::vec2> Emblem(int points, float radius) {
  std::vector<glm::vec2> outline;
  if (points == 0) {
    for (int i = 0; i < 14; ++i) {
      const float a = glm::two_pi<float>() * static_cast<float>(i) / 14.0f;
      outline.emplace_back(std::cos(a) * radius, std::sin(a) * radius);
    }
    return outline;
  }
  // A star of `points` tips (a diamond when there are four), the first tip straight up.
  const float inner = points == 4 ? radius * 0.42f : radius * 0.45f;
  for (int i = 0; i < points * 2; ++i) {
    const float a = glm::half_pi<float>() + glm::pi<float>() * static_cast<float>(i) / static_cast<float>(points);
    const float r = i % 2 == 0 ? radius : inner;
    outline.emplace_back(std::cos(a) * r, std::sin(a) * r);
  }
  return outline;
}

std::shared_ptr<engine::Mesh> BuildCoin(int points) {
  const CoinShape& s = Shape(points);
  MeshBuilder b;
  const float half = s.thickness * 0.5f;
  // The rim is a ring a little thicker than the face disc, so the face sits in a shallow dish.
  b.Cylinder({0, 0, -half}, {0, 0, half}, s.radius, 20, s.rim);
  b.Cylinder({0, 0, -half - 0.012f}, {0, 0, half + 0.012f}, s.radius * 0.82f, 20, s.face);
  const std::vector<glm::vec2> emblem = Emblem(s.emblemPoints, s.radius * 0.55f);
  b.Fan({0, 0, half + 0.025f}, emblem, true, s.emblem);
  b.Fan({0, 0, -half - 0.025f}, emblem, false, s.emblem);
  return b.Build();
}

}  // namespace

engine::SceneObject& AddCoinBob(engine::SceneObject& parent) {
  auto* bob = engine::SceneObject::Create("Bob", &parent.transform());
  bob->transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
  auto* motion = bob->AddComponent<SinMove>();
  motion->maxMove = {0.0f, 0.18f, 0.0f};
  motion->angleSpeed = 4.0f;  // a slow float, calmer than the spin
  return *bob;
}

void AddCoinLook(engine::SceneObject& parent, int points) {
  if (points != 2 && points != 5) points = 1;
  static std::shared_ptr<engine::Mesh> meshes[3];
  std::shared_ptr<engine::Mesh>& mesh = meshes[points == 1 ? 0 : points == 2 ? 1 : 2];
  if (!mesh) mesh = BuildCoin(points);
  AddPart(parent, "Coin", mesh);
}

void AddCoinModel(engine::SceneObject& parent, int points) { AddCoinLook(AddCoinBob(parent), points); }

}  // namespace content
