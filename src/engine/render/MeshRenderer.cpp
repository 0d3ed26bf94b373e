/*
 * Asks the renderer to upload a mesh as soon as it is set, and joins or leaves the renderer's list
 * as the component is enabled or disabled.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Engine.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

// Uploaded ahead, shown or not: see Renderer::UploadSoon.
void UploadSoon(const std::shared_ptr<Mesh>& mesh) {
  // Renderer::Get needs a current engine, so a mesh set before there is one is simply not queued.
  if (mesh && Engine::HasCurrent()) Renderer::Get().UploadSoon(mesh);
}

}  // namespace

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> mesh, const Material& material)
    : mesh_(std::move(mesh)), materials_{material} {
  UploadSoon(mesh_);
}

void MeshRenderer::SetMesh(std::shared_ptr<Mesh> mesh) {
  mesh_ = std::move(mesh);
  UploadSoon(mesh_);
}

Material& MeshRenderer::material() {
  // Calling front() on an empty list is undefined, so a default material goes in first.
  if (materials_.empty()) materials_.emplace_back();
  return materials_.front();
}

void MeshRenderer::SetMaterial(const Material& material) {
  // Replaces the first material alone; further ones stay.
  if (materials_.empty()) {
    materials_.push_back(material);
  } else {
    materials_.front() = material;
  }
}

void MeshRenderer::OnEnabled() { Renderer::Get().AddMeshRenderer(this); }

void MeshRenderer::OnDisabled() { Renderer::Get().RemoveMeshRenderer(this); }

}  // namespace engine
