// What a sky does to the rest of the scene while it is the one shown: the camera's clear colour
// and fog turn to its horizon, the light and ambient to its time of day, and lamps glow at night.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace content {

class SkyAmbience : public engine::Component {
 public:
  glm::vec3 horizon{0.8f, 0.88f, 0.96f};
  float fogStart = 60.0f;
  float fogEnd = 220.0f;
  glm::vec3 lightColor{1.0f};
  float lightIntensity = 1.0f;
  glm::vec3 ambient{0.45f};
  bool night = false;  // read when this sky is shown

  // Whether the sky shown is a night sky (false when none is).
  static bool Night();

  void OnFirstFrame() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  // Applied once the scene is built, so the camera and light it tunes exist.
  void Apply();
  bool started = false;
};

}  // namespace content
