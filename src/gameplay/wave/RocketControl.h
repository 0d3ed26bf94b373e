// The player's rocket: fired from the car down its lane, it blows up every enemy whose trigger
// it passes and disappears far ahead, when the play controller may offer the next one.
#pragma once

#include "engine/core/Handle.h"
#include "foundation/ObjectPool.h"
#include "gameplay/decor/EulerTurn.h"

namespace engine {
class BoxCollider;
class SceneObject;
}  // namespace engine

// Its template carries a trigger collider tagged "Rocket" and sets `rocket`.
class RocketControl : public ObjectPool {
 public:
  static constexpr float FINISH_Z = 100.0f;

  engine::Handle<engine::SceneObject> rocket;  // the part that spins about the flight axis

  void Shoot();
  void Show() override;
  void Hide() override;

  void OnCreated() override;
  void OnFrame() override;

 private:
  engine::BoxCollider* boxCollider = nullptr;
  EulerTurn spinTurn;
};
