#include "gameplay/GameUtil.h"

#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

void GameUtil::SetCurVect(const std::vector<engine::Handle<engine::MeshRenderer>>& renderers, const glm::vec3& vect) {
  for (const auto& renderer : renderers) SetCurVect(renderer.get(), vect);
}

void GameUtil::SetCurVect(engine::MeshRenderer* renderer, const glm::vec3& vect) {
  if (!renderer || !renderer->enabled()) return;
  const glm::vec4 value(vect, 0.0f);
  const int id = engine::Material::QOffsetID();
  for (engine::Material& material : renderer->materials()) material.SetVector(id, value);
}

void GameUtil::EnablePhysic(engine::Rigidbody* rigidBody, bool enable) {
  if (!rigidBody) return;
  rigidBody->SetConstraints(enable ? engine::RigidbodyConstraints::None : engine::RigidbodyConstraints::FreezeAll);
}
