// A perspective view of the scene from its scene object, drawn to the window or a render target.
#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "engine/core/Component.h"

namespace engine {

class RenderTexture;

// Looks along its transform's forward axis (+z), with +x to the right and +y up, and ignores
// the transform's scale. Cameras draw in order of depth (lowest first), ties in the order they
// were enabled. Screen points are pixels of the camera's target (the window, or its render
// texture), origin at the bottom-left, with z the distance in front of the camera; viewport
// points run from 0 to 1 across and up the camera's rectangle. Conversions ignore the bend of
// bent materials, which is a picture effect only.
class Camera : public Component {
 public:
  enum class ClearFlags { SolidColor, Depth, Nothing };

  // Distance fog: from `start` to `end` (distance in front of the camera) the colours of fogged
  // materials turn into `color`; past `end` they are all fog. Off while end <= start.
  struct Fog {
    glm::vec3 color{0.0f};
    float start = 0.0f;
    float end = 0.0f;
    bool enabled() const { return end > start; }
  };

  // The first enabled camera tagged "MainCamera", or nullptr.
  static Camera* main();

  float fieldOfView() const { return fieldOfView_; }  // vertical, degrees
  void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
  float nearClipPlane() const { return near_; }
  void SetNearClipPlane(float distance) { near_ = distance; }
  float farClipPlane() const { return far_; }
  void SetFarClipPlane(float distance) { far_ = distance; }
  float depth() const { return depth_; }
  void SetDepth(float depth) { depth_ = depth; }
  ClearFlags clearFlags() const { return clearFlags_; }
  void SetClearFlags(ClearFlags flags) { clearFlags_ = flags; }
  const glm::vec4& backgroundColor() const { return background_; }
  void SetBackgroundColor(const glm::vec4& color) { background_ = color; }
  const Fog& fog() const { return fog_; }
  void SetFog(const Fog& fog) { fog_ = fog; }
  // Normalised rectangle of the target the camera draws into: x, y, width, height.
  const glm::vec4& rect() const { return rect_; }
  void SetRect(const glm::vec4& rect) { rect_ = rect; }
  // Where the camera draws; none (the default) is the window.
  const std::shared_ptr<RenderTexture>& targetTexture() const { return target_; }
  void SetTargetTexture(std::shared_ptr<RenderTexture> target) { target_ = std::move(target); }

  // The camera's rectangle in pixels of its target: x, y, width, height.
  glm::ivec4 pixelRect() const;
  int pixelWidth() const { return pixelRect().z; }
  int pixelHeight() const { return pixelRect().w; }
  float aspect() const;

  glm::mat4 worldToCameraMatrix() const;
  glm::mat4 projectionMatrix() const;

  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
  glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
  glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
  glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  float fieldOfView_ = 60.0f;
  float near_ = 0.3f;
  float far_ = 1000.0f;
  float depth_ = 0.0f;
  ClearFlags clearFlags_ = ClearFlags::SolidColor;
  glm::vec4 background_{0.19f, 0.30f, 0.47f, 1.0f};
  Fog fog_;
  glm::vec4 rect_{0.0f, 0.0f, 1.0f, 1.0f};
  std::shared_ptr<RenderTexture> target_;
};

}  // namespace engine
