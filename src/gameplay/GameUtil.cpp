/*
 * Frees or freezes a rigid body by changing nothing but its constraints.
 */
#include "gameplay/GameUtil.h"

#include "engine/physics/Rigidbody.h"

void GameUtil::EnablePhysic(engine::Rigidbody* rigidBody, bool enable) {
  if (!rigidBody) return;
  rigidBody->SetConstraints(enable ? engine::RigidbodyConstraints::None : engine::RigidbodyConstraints::FreezeAll);
}
