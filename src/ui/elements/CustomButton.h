// A button that shrinks while pressed and clicks once it is back to full size after release.
#pragma once

#include <functional>
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"

// Needs a raycast-target graphic on its object or below it. Press: the scale eases to
// SMALL_SCALE of the remembered scale; release, wherever the pointer is: back to full size,
// then onClick, in real time, so it works while the game is paused; a press ended by a drag
// that another object took over (a scroll view around it) grows back without a click.
// Presses during the release animation are ignored. Disabled, it drops its animation and is
// ready again, at its remembered scale, when enabled.
class CustomButton : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  static constexpr float SMALL_SCALE = 0.85f;
  static constexpr float SCALE_TIME = 0.1f;

  engine::UiEvent onClick;
  // One shared click sound for every button; nothing in the game sets it.
  static inline std::function<void()> playSound;
  bool disableSound = false;
  // Enter (or a pad's Start) presses a default button as a tap on its middle would, so only
  // while such a tap would reach it (not under a popup's blocking layer).
  bool isDefault = false;

  void OnPointerDown(const engine::PointerEventData& e) override;
  void OnPointerUp(const engine::PointerEventData& e) override;

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;

 private:
  void Reset();
  bool ReachableAtItsMiddle() const;

  glm::vec3 originScale{1.0f};
  bool enableDown = true;
  bool enableUp = false;
};
