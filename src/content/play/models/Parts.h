// How the looks put their meshes on scene objects, and the colours they share.
#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/render/Material.h"

namespace engine {
class Mesh;
class MeshRenderer;
class SceneObject;
}  // namespace engine

namespace content {

class MeshBuilder;

// A child of `parent` drawing `mesh` with a white material of this shading, so the mesh's vertex
// colours are its colours.
engine::MeshRenderer* AddPart(engine::SceneObject& parent, const char* name, std::shared_ptr<engine::Mesh> mesh,
                              engine::Material::Shading shading = engine::Material::Shading::Lit);
engine::MeshRenderer* AddPart(engine::SceneObject& parent, const char* name, const MeshBuilder& builder,
                              engine::Material::Shading shading = engine::Material::Shading::Lit);

namespace palette {
constexpr glm::vec4 kTyre{0.07f, 0.07f, 0.08f, 1.0f};
constexpr glm::vec4 kHub{0.72f, 0.74f, 0.78f, 1.0f};
constexpr glm::vec4 kGlass{0.10f, 0.14f, 0.22f, 1.0f};
constexpr glm::vec4 kTrim{0.13f, 0.13f, 0.15f, 1.0f};
constexpr glm::vec4 kHeadlight{1.0f, 0.97f, 0.78f, 1.0f};
constexpr glm::vec4 kTailLight{0.95f, 0.08f, 0.06f, 1.0f};
constexpr glm::vec4 kWhite{0.96f, 0.96f, 0.96f, 1.0f};
constexpr glm::vec4 kShadow{0.0f, 0.0f, 0.0f, 0.38f};
}  // namespace palette

}  // namespace content
