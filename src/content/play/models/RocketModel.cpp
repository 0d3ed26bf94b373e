// The rocket: a white body with a red nose cone and four red fins, and an orange flame that
// flickers behind it. It faces +z, its flight direction; the template spins it about z.
#include <memory>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "content/play/PlayModels.h"
#include "content/play/models/MeshBuilder.h"
#include "content/play/models/Parts.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/decor/SinScale.h"

namespace content {
namespace {

constexpr glm::vec4 kRed{0.92f, 0.12f, 0.10f, 1};
constexpr float kRadius = 0.17f;
constexpr float kTail = -0.55f;
constexpr float kShoulder = 0.5f;

std::shared_ptr<engine::Mesh> BuildBody() {
  MeshBuilder b;
  b.Cylinder({0, 0, kTail}, {0, 0, kShoulder}, kRadius, 10, palette::kWhite);
  b.Cylinder({0, 0, kShoulder - 0.18f}, {0, 0, kShoulder - 0.08f}, kRadius + 0.01f, 10, kRed);  // a band
  b.Cone({0, 0, kShoulder}, {0, 0, kShoulder + 0.42f}, kRadius, 10, kRed);
  b.Cylinder({0, 0, kTail - 0.12f}, {0, 0, kTail}, kRadius * 0.7f, 8, palette::kTrim);  // nozzle
  // Fins: thin plates swept back, built upright and turned a quarter at a time about z.
  const float root0 = kTail, root1 = kTail + 0.42f, tip0 = kTail - 0.05f, tip1 = kTail + 0.16f;
  for (int i = 0; i < 4; ++i) {
    b.SetPlacement(glm::rotate(glm::mat4(1.0f), glm::half_pi<float>() * static_cast<float>(i), glm::vec3(0, 0, 1)));
    b.Frustum({0, (root0 + root1) * 0.5f}, {0.04f, root1 - root0}, kRadius * 0.9f, {0, (tip0 + tip1) * 0.5f},
              {0.03f, tip1 - tip0}, kRadius * 2.6f, kRed);
  }
  b.ResetPlacement();
  return b.Build();
}

std::shared_ptr<engine::Mesh> BuildFlame() {
  MeshBuilder b;
  b.Cone({0, 0, 0}, {0, 0, -0.9f}, 0.15f, 8, {1.0f, 0.55f, 0.08f, 1});
  b.Cone({0, 0, 0.02f}, {0, 0, -0.5f}, 0.09f, 8, {1.0f, 0.92f, 0.35f, 1});
  return b.Build();
}

}  // namespace

void AddRocketModel(engine::SceneObject& parent) {
  static std::shared_ptr<engine::Mesh> body, flame;
  if (!body) {
    body = BuildBody();
    flame = BuildFlame();
  }
  auto* rocket = engine::SceneObject::Create("Rocket", &parent.transform());
  rocket->transform().SetLocalPosition({0.0f, 0.8f, 0.0f});
  AddPart(*rocket, "Body", body);
  auto* fire = engine::SceneObject::Create("Flame", &rocket->transform());
  fire->transform().SetLocalPosition({0.0f, 0.0f, kTail - 0.1f});
  AddPart(*fire, "Fire", flame, engine::Material::Shading::Unlit)->material().SetFogged(false);
  auto* flicker = fire->AddComponent<SinScale>();
  flicker->delta = 0.25f;
  flicker->angleSpeed = 40.0f;  // faster than the eye follows: a flicker, not a pulse
}

}  // namespace content
