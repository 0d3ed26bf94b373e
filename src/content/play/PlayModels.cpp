/*
 * Makes the looks of cars, coins, rockets, road tiles and skies, each as one primitive mesh on a
 * named child of the given parent. AddPart attaches the renderer, and the offsets passed to it
 * place the mesh relative to the parent's origin, which stands at ground level for cars.
 */
#include "content/play/PlayModels.h"

#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace content {
namespace {

void AddPart(engine::SceneObject& parent, const char* name, std::shared_ptr<engine::Mesh> mesh, glm::vec3 at,
             glm::vec4 color, engine::Material::Shading shading = engine::Material::Shading::Lit) {
  auto* part = engine::SceneObject::Create(name, &parent.transform());
  part->transform().SetLocalPosition(at);
  part->AddComponent<engine::MeshRenderer>(std::move(mesh), engine::Material(color, shading));
}

}  // namespace

// Player and Saloon share the default size. The car mesh and the collider both take their size
// from here, so they change together.
glm::vec3 CarSize(CarLook look) {
  switch (look) {
    case CarLook::Van: return {1.9f, 2.2f, 4.6f};
    case CarLook::Sports: return {1.8f, 1.1f, 4.0f};
    default: return {1.8f, 1.4f, 4.0f};
  }
}

void AddCarModel(engine::SceneObject& parent, CarLook look) {
  const glm::vec3 size = CarSize(look);
  // Indexed by the enum's order: Player, Saloon, Van, Sports. A new look needs an entry at the
  // matching place.
  const glm::vec4 colors[] = {{0.9f, 0.15f, 0.12f, 1}, {0.2f, 0.45f, 0.9f, 1}, {0.95f, 0.8f, 0.2f, 1}, {0.3f, 0.8f, 0.4f, 1}};
  // Raised by half its height so the box stands on the ground: a van 2.2 high is centred at 1.1.
  AddPart(parent, "Body", engine::Mesh::Box(size), {0, size.y * 0.5f, 0}, colors[static_cast<int>(look)]);
}

void AddCoinModel(engine::SceneObject& parent, int points) {
  const float radius = points == 5 ? 0.8f : points == 2 ? 0.65f : 0.5f;
  AddPart(parent, "Coin", engine::Mesh::Cylinder(radius, 0.15f), {0, 1, 0}, {1.0f, 0.8f, 0.1f, 1});
}

void AddRocketModel(engine::SceneObject& parent) {
  AddPart(parent, "Body", engine::Mesh::Box({0.3f, 0.3f, 1.2f}), {0, 0.8f, 0}, {1, 1, 1, 1});
}

void AddRoadTileModel(engine::SceneObject& parent, float length) {
  // The plane is centred on its own origin, so it moves forward by half its length to start at z
  // 0.
  AddPart(parent, "Asphalt", engine::Mesh::Plane({9.0f, length}), {0, 0, length * 0.5f}, {0.3f, 0.3f, 0.33f, 1});
}

void AddSkyModel(engine::SceneObject& parent, SkyLook) {
  auto dome = engine::Mesh::Dome(450.0f, 32, 10);
  dome->PaintVerticalGradient({0.85f, 0.92f, 1.0f, 1.0f}, {0.22f, 0.42f, 0.85f, 1.0f});
  // White leaves the painted gradient as it is, and unlit shading keeps the scene's light from
  // tinting it.
  AddPart(parent, "Dome", dome, {0, -120, 0}, glm::vec4(1.0f), engine::Material::Shading::Unlit);
}

void AddExplosionEffect(engine::SceneObject&, std::function<bool()>) {}

}  // namespace content
