// Draws a mesh at its scene object's transform with the renderer's own materials.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

class Mesh;

// Draws only while enabled and its object is active. The materials are this renderer's own
// instances (copies of what it was given); the mesh is drawn once with each of them.
class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<Mesh> mesh, const Material& material);

  const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
  void SetMesh(std::shared_ptr<Mesh> mesh);

  // The first material; one is made if there is none.
  Material& material();
  void SetMaterial(const Material& material);
  std::vector<Material>& materials() { return materials_; }
  const std::vector<Material>& materials() const { return materials_; }
  void SetMaterials(std::vector<Material> materials) { materials_ = std::move(materials); }

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  std::shared_ptr<Mesh> mesh_;
  std::vector<Material> materials_;
};

}  // namespace engine
