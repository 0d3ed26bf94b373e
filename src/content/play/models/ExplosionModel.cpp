// The burst of fire on a wreck: a cluster of fireballs with smoke behind, swelled and faded by
// ExplosionBurst, and bent with the road like the wreck it sits on.
#include <memory>

#include "content/play/PlayModels.h"
#include "content/play/models/ExplosionBurst.h"
#include "content/play/models/MeshBuilder.h"
#include "content/play/models/Parts.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/world/UpdateCurvedVector.h"

namespace content {
namespace {

std::shared_ptr<engine::Mesh> BuildFire() {
  MeshBuilder b;
  b.Ball({0, 0, 0}, glm::vec3(0.55f), 10, {1.0f, 1.0f, 1.0f, 1});
  const glm::vec3 puffs[] = {
      {0.45f, 0.2f, 0.1f}, {-0.4f, 0.25f, -0.15f}, {0.1f, 0.5f, -0.3f}, {-0.15f, -0.1f, 0.45f}, {0.2f, 0.1f, -0.5f}};
  for (const glm::vec3& p : puffs) b.Ball(p, glm::vec3(0.32f), 8, {1.0f, 0.8f, 0.55f, 1});
  return b.Build();
}

std::shared_ptr<engine::Mesh> BuildSmoke() {
  MeshBuilder b;
  const glm::vec3 puffs[] = {{0.0f, 0.55f, 0.0f}, {0.5f, 0.4f, 0.3f}, {-0.5f, 0.45f, -0.2f}, {0.1f, 0.8f, -0.4f}};
  for (const glm::vec3& p : puffs) b.Ball(p, glm::vec3(0.5f), 8, {1.0f, 1.0f, 1.0f, 1});
  return b.Build();
}

}  // namespace

void AddExplosionEffect(engine::SceneObject& parent, std::function<bool()> exploded) {
  static std::shared_ptr<engine::Mesh> fireMesh, smokeMesh;
  if (!fireMesh) {
    fireMesh = BuildFire();
    smokeMesh = BuildSmoke();
  }
  auto* root = engine::SceneObject::Create("Explosion", &parent.transform());
  root->transform().SetLocalPosition({0.0f, 0.9f, 0.0f});
  auto* ball = engine::SceneObject::Create("Fireball", &root->transform());
  auto* smoke = AddPart(*ball, "Smoke", smokeMesh, engine::Material::Shading::Unlit);
  auto* fire = AddPart(*ball, "Fire", fireMesh, engine::Material::Shading::Unlit);
  fire->material().SetFogged(false);
  // Made after its renderers, which it collects, hidden ones included; the burst switches it
  // on while it plays. The car's own bend leaves these renderers to it.
  auto* bend = root->AddComponent<UpdateCurvedVector>();
  bend->SetEnabled(false);
  auto* burst = root->AddComponent<ExplosionBurst>();
  burst->bend = bend;
  burst->exploded = std::move(exploded);
  burst->ball = ball;
  burst->fire = fire;
  burst->smoke = smoke;
  ball->SetActive(false);
}

}  // namespace content
