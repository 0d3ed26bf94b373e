// A pooled enemy car: drives toward the player, some five times as fast, and explodes when a
// rocket or the player's car reaches it.
#pragma once

#include <array>

#include <glm/vec3.hpp>

#include "foundation/ObjectPool.h"

namespace engine {
class BoxCollider;
class Rigidbody;
}  // namespace engine

// Its template carries a solid collider and a rigid body.
class EnemyControl : public ObjectPool {
 public:
  float speed = -5.0f;  // its own speed along z, toward the car
  std::array<glm::vec3, 2> explosionPositions{glm::vec3(-5.0f, -7.0f, 0.0f), glm::vec3(5.0f, -7.0f, 0.0f)};

  bool IsExplosion() const { return explosion; }
  bool IsLucky() const { return isLucky; }

  void StartWave(const glm::vec3& position);
  // Frees the body and throws it with a blast at `position`; once only until hidden.
  void Explosion(const glm::vec3& position);
  // A rocket hit: a blast beside it, then hidden 2 s later.
  void Shoot();
  void Show() override;
  void Hide() override;

  void OnCreated() override;
  void OnFrame() override;
  void OnTriggerEntered(engine::Collider& other) override;

 private:
  static constexpr int PERCENT_LUCKY = 50;
  static constexpr float LUCKY_FACTOR = 5.0f;
  static constexpr float FRONT_GAP = 50.0f;

  bool FrontEnemyTooClosed() const;

  unsigned lifeCount = 0;  // times hidden: tells a late hide from a rocket hit apart
  bool explosion = false;
  bool isLucky = false;
  engine::BoxCollider* boxCollider = nullptr;
  engine::Rigidbody* rigidBody = nullptr;
};
