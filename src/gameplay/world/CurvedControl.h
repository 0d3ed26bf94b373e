// Owns the bend vector every bent material reads as "_QOffset": its sideways part wanders to
// random targets on alternating sides while a run goes on; y and z stay as the scene sets them.
#pragma once

#include <glm/vec3.hpp>

#include "foundation/MonoReference.h"

class CurvedControl : public MonoReference<CurvedControl> {
 public:
  glm::vec3 curVect{0.0f};
  float maxX = 10.0f;   // largest sideways bend, either side
  float speedX = 2.0f;  // units per second toward the target, times the game's time factor
  bool playing = false;

  float TargetX() const { return targetX; }

  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  float targetX = 0.0f;
};
