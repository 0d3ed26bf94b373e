// The road's endless chain: a few copies of one tile slide toward the camera, and the one that
// has passed behind is moved to the front.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class SceneObject;
}

// Builds its tiles before its first frame and never makes or destroys one after that. The
// tiles keep one tile length apart for good.
class PatternLoop : public engine::Component {
 public:
  std::string patternTemplate;  // template path of one tile
  float patternLength = 1.0f;   // length of one tile along z
  int patternCount = 5;
  float speed = 0.0f;  // units per second toward the camera; written by RoadControl

  // The tiles, nearest first.
  const std::vector<engine::Handle<engine::SceneObject>>& PatternArray() const { return patternArray; }

  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  void Swap();

  std::vector<engine::Handle<engine::SceneObject>> patternArray;
};
