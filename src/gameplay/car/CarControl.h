// The player's car: it never drives forward; its speed is how fast the world comes at it. It
// steers while a run is on, collects coins, and explodes on an enemy.
#pragma once

#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "foundation/MonoReference.h"
#include "gameplay/car/CarTurn.h"

namespace engine {
class MeshRenderer;
class Rigidbody;
}  // namespace engine

// The car template gives it a rigid body frozen on all six axes, a solid collider (enemies meet
// it as collisions, coins as triggers) and carTurn.
class CarControl : public MonoReference<CarControl> {
 public:
  engine::Handle<CarTurn> carTurn;

  float Speed() const { return speed; }
  void SetSpeed(float value) { speed = value; }
  float SpeedFactor() const { return speed / baseSpeed; }
  bool IsMaxSpeed() const { return speed >= maxSpeed; }
  bool IsExploded() const { return exploded; }

  // Eases up to the base speed over 1 s, then lets the world bend.
  void Play();
  // Eases speed from its value to value + delta (kept within 0 … top speed) over 1 s with sine
  // ease-in, then runs onfinish (may be empty). A newer increase does not cancel a running one.
  void IncreaseSpeed(float delta, std::function<void()> onfinish);
  // Ends every speed ease still running, without its onfinish: whoever calls it takes the speed
  // over (the end of a run slows the car down, and a late ease must not write over that).
  void StopSpeedChanges();

  void OnAwake() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnTriggerEntered(engine::Collider& other) override;
  void OnCollisionEntered(const engine::Collision& collision) override;

  static constexpr float BaseSpeed() { return baseSpeed; }
  static constexpr float MaxSpeed() { return maxSpeed; }

 private:
  static constexpr float baseSpeed = 40.0f;
  static constexpr float maxSpeed = 60.0f;

  void Explosion(const glm::vec3& position);

  std::vector<engine::Handle<engine::MeshRenderer>> meshRenderers;
  engine::Rigidbody* rigidBody = nullptr;
  float speed = 0.0f;
  bool exploded = false;
};
