// Feeds the car's speed to the road's tile chain every frame.
#pragma once

#include "engine/core/Handle.h"
#include "foundation/MonoReference.h"
#include "gameplay/world/PatternLoop.h"

class RoadControl : public MonoReference<RoadControl> {
 public:
  engine::Handle<PatternLoop> patternLoop;

  void OnFrame() override;
};
