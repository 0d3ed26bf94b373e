/*
 * Turns a camera's transform, field of view and rectangle into matrices, and converts points
 * between world, viewport and screen space. Screen conversions go through pixelRect, which also
 * gives the aspect ratio, so they follow the target's current size. The way back to world space is
 * worked out from the field of view, with no matrix inverse. Enabling a camera puts it in the
 * renderer's list, which main searches.
 */
#include "engine/render/Camera.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"

namespace engine {

Camera* Camera::main() {
  for (Camera* c : Renderer::Get().cameras()) {
    if (c->isActiveAndEnabled() && c->sceneObject().CompareTag("MainCamera")) return c;
  }
  return nullptr;
}

glm::ivec4 Camera::pixelRect() const {
  glm::vec2 size = target_ ? glm::vec2(target_->width(), target_->height()) : glm::vec2(Renderer::Get().screenSize());
  glm::vec4 r = glm::clamp(rect_, glm::vec4(0.0f), glm::vec4(1.0f));
  float x0 = std::round(r.x * size.x);
  float y0 = std::round(r.y * size.y);
  // Both edges are rounded and the size is their difference, so neighbouring rectangles meet
  // without a gap: on a target 101 wide, halves cover 0 to 51 and 51 to 101.
  float x1 = std::round(std::min(r.x + r.z, 1.0f) * size.x);
  float y1 = std::round(std::min(r.y + r.w, 1.0f) * size.y);
  return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
}

float Camera::aspect() const {
  glm::ivec4 r = pixelRect();
  return r.w > 0 ? static_cast<float>(r.z) / static_cast<float>(r.w) : 1.0f;
}

glm::mat4 Camera::worldToCameraMatrix() const {
  const Transform& t = transform();
  glm::mat4 pose = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  return glm::inverse(pose);
}

glm::mat4 Camera::projectionMatrix() const {
  return glm::perspectiveLH_NO(glm::radians(fieldOfView_), aspect(), near_, far_);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
  glm::vec4 view = worldToCameraMatrix() * glm::vec4(world, 1.0f);
  glm::vec4 clip = projectionMatrix() * view;
  // Here clip.w equals view.z, so a point level with the camera would divide by zero; it gets the
  // centre instead.
  if (std::abs(clip.w) < 1e-12f) return {0.5f, 0.5f, view.z};
  glm::vec2 ndc = glm::vec2(clip) / clip.w;
  return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, view.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
  glm::ivec4 r = pixelRect();
  float w = r.z > 0 ? static_cast<float>(r.z) : 1.0f;
  float h = r.w > 0 ? static_cast<float>(r.w) : 1.0f;
  return {(screen.x - static_cast<float>(r.x)) / w, (screen.y - static_cast<float>(r.y)) / h, screen.z};
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewport) const {
  glm::ivec4 r = pixelRect();
  return {static_cast<float>(r.x) + viewport.x * static_cast<float>(r.z),
          static_cast<float>(r.y) + viewport.y * static_cast<float>(r.w), viewport.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
  // Half the visible height at that distance: 60 degrees at z = 10 gives tan(30) * 10, about 5.77.
  float halfHeight = std::tan(glm::radians(fieldOfView_) * 0.5f) * viewport.z;
  glm::vec3 view((viewport.x * 2.0f - 1.0f) * halfHeight * aspect(), (viewport.y * 2.0f - 1.0f) * halfHeight,
                 viewport.z);
  const Transform& t = transform();
  return t.position() + t.rotation() * view;
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

void Camera::OnEnabled() { Renderer::Get().AddCamera(this); }

void Camera::OnDisabled() { Renderer::Get().RemoveCamera(this); }

}  // namespace engine
