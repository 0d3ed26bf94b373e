// The scene's directional light: it shines along its transform's forward axis.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {

// Only the first enabled light lights the scene; materials add the renderer's ambient colour.
class Light : public Component {
 public:
  const glm::vec3& color() const { return color_; }
  void SetColor(const glm::vec3& color) { color_ = color; }
  float intensity() const { return intensity_; }
  void SetIntensity(float intensity) { intensity_ = intensity; }

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  glm::vec3 color_{1.0f};
  float intensity_ = 1.0f;
};

}  // namespace engine
