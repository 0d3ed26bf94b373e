// A sine bob of the local position around where the object was created.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "gameplay/decor/SinePhase.h"

class ObjectPool;

class SinMove : public engine::Component {
 public:
  glm::vec3 maxMove{0.0f};       // largest offset from the start position
  float angleSpeed = 7.853982f;  // radians per second: 1.25 swings a second

  void OnCreated() override;
  void OnFirstFrame() override;
  // The offset is always taken from the stored start, so the bob never drifts. Inside a pooled
  // object waiting hidden in its pool only the phase goes on: nothing is seen to move.
  void OnFrame() override;

 private:
  glm::vec3 originPosition{0.0f};
  SinePhase phase;
  engine::Handle<ObjectPool> pool;
};
