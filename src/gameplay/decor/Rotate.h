// A constant spin about the object's own axes.
#pragma once

#include "engine/core/Component.h"
#include "gameplay/decor/EulerTurn.h"

class Rotate : public engine::Component {
 public:
  // Degrees per second about the local x, y and z axes.
  int x = 0;
  int y = 0;
  int z = 0;

  // All rates 0: the rotation is never written, so others may set it freely.
  void OnFrame() override;

 private:
  EulerTurn turn;
};
