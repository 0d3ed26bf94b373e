/*
 * Hangs a mesh on a parent as a named child with its own renderer, which is returned so the caller
 * can tint it or move its object. The material starts opaque white.
 */
#include "content/play/models/Parts.h"

#include "content/play/models/MeshBuilder.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace content {

engine::MeshRenderer* AddPart(engine::SceneObject& parent, const char* name, std::shared_ptr<engine::Mesh> mesh,
                              engine::Material::Shading shading) {
  auto* part = engine::SceneObject::Create(name, &parent.transform());
  return part->AddComponent<engine::MeshRenderer>(std::move(mesh), engine::Material(glm::vec4(1.0f), shading));
}

engine::MeshRenderer* AddPart(engine::SceneObject& parent, const char* name, const MeshBuilder& builder,
                              engine::Material::Shading shading) {
  // Builds a new mesh on every call; to share one between copies, pass the mesh itself.
  return AddPart(parent, name, builder.Build(), shading);
}

}  // namespace content
