// Tweens: values, scales, local positions and alphas eased over time, and delayed calls.
#pragma once

#include <functional>
#include <glm/glm.hpp>

#include "engine/tween/AlphaGraphic.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class Object;
class Transform;

// Every tween advances once per frame after the components' late hooks (engine frame phase 6),
// starting with the frame after the one it was made in, by scaled frame time unless told to
// ignore the time scale. Its last step sets exactly the end value, then its completion runs.
// A tween tied to a target (the transform's scene object, the graphic, or SetTarget) stops
// without calling anything once that target is destroyed. The default ease is OutQuad.
// Main thread only; needs a running engine.
class Tween {
 public:
  Tween() = delete;

  // Reserves room for this many tweens at once, so starting them in play does not allocate.
  static void Init(int capacity = 128);

  // Calls `setter` with the eased value from `from` to `to` on every step.
  static TweenHandle Value(float from, float to, float duration, std::function<void(float)> setter);
  static TweenHandle Value(const Object& target, float from, float to, float duration,
                           std::function<void(float)> setter);
  // From the transform's values when the tween begins.
  static TweenHandle Scale(Transform& transform, const glm::vec3& to, float duration);
  static TweenHandle Scale(Transform& transform, float to, float duration);
  static TweenHandle LocalMove(Transform& transform, const glm::vec3& to, float duration);
  // Only the local y; x and z stay free for others to move.
  static TweenHandle LocalMoveY(Transform& transform, float to, float duration);
  // `graphic` must also be an engine object (a component); else std::invalid_argument.
  static TweenHandle Alpha(AlphaGraphic& graphic, float to, float duration);
  // `action` once, `seconds` later.
  static TweenHandle DelayedCall(float seconds, std::function<void()> action);
  static TweenHandle DelayedCall(const Object& target, float seconds, std::function<void()> action);

  // Stops every tween tied to `target` without completion; returns how many.
  static int Kill(const Object& target);
  static int Kill(const Transform& transform);
  // Tweens running or waiting for their delay.
  static int ActiveCount();
};

}  // namespace engine
