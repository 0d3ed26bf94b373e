#include "gameplay/GameUtil.h"

#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace {

// Every frame for every bent renderer: the whole write stays inline.
inline void SetOn(engine::MeshRenderer* renderer, const glm::vec4& value) {
  if (!renderer || !renderer->enabled()) return;
  for (engine::Material& material : renderer->materials()) material.SetVector(engine::Material::QOffsetID(), value);
}

}  // namespace

void GameUtil::SetCurVect(const std::vector<engine::Handle<engine::MeshRenderer>>& renderers, const glm::vec3& vect) {
  const glm::vec4 value(vect, 0.0f);
  for (const auto& renderer : renderers) SetOn(renderer.get(), value);
}

void GameUtil::SetCurVect(engine::MeshRenderer* renderer, const glm::vec3& vect) {
  SetOn(renderer, glm::vec4(vect, 0.0f));
}

void GameUtil::EnablePhysic(engine::Rigidbody* rigidBody, bool enable) {
  if (!rigidBody) return;
  rigidBody->SetConstraints(enable ? engine::RigidbodyConstraints::None : engine::RigidbodyConstraints::FreezeAll);
}
