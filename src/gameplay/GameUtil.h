// Helpers shared by the world objects: the bend vector on renderers, and freeing rigid bodies.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
class Rigidbody;
}  // namespace engine

class GameUtil {
 public:
  GameUtil() = delete;

  // "_QOffset" = (vect, 0) on every material instance of each renderer that still exists and
  // is enabled; the others are skipped and get the vector again once enabled. Inline, as every
  // bent object calls it every frame.
  static void SetCurVect(const std::vector<engine::Handle<engine::MeshRenderer>>& renderers, const glm::vec3& vect) {
    const glm::vec4 value(vect, 0.0f);
    for (const auto& renderer : renderers) SetOn(renderer.get(), value);
  }
  // enable: no constraints, the body is simulated; else all six frozen. A null body is ignored.
  static void EnablePhysic(engine::Rigidbody* rigidBody, bool enable);

 private:
  static void SetOn(engine::MeshRenderer* renderer, const glm::vec4& value) {
    if (!renderer || !renderer->enabled()) return;
    for (engine::Material& material : renderer->materials()) material.SetVector(engine::Material::QOffsetID(), value);
  }
};
