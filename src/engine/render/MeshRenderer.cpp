/*
 * Keeps a mesh with its material copies and registers with the renderer while enabled. The
 * single-material calls touch only the first entry, creating it when the list is empty.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> mesh, const Material& material)
    : mesh_(std::move(mesh)), materials_{material} {}

// The reference points into the vector, so replacing or growing the list can invalidate it.
Material& MeshRenderer::material() {
  if (materials_.empty()) materials_.emplace_back();
  return materials_.front();
}

void MeshRenderer::SetMaterial(const Material& material) {
  if (materials_.empty()) {
    materials_.push_back(material);
  } else {
    materials_.front() = material;
  }
}

void MeshRenderer::OnEnabled() { Renderer::Get().AddMeshRenderer(this); }

void MeshRenderer::OnDisabled() { Renderer::Get().RemoveMeshRenderer(this); }

}  // namespace engine
