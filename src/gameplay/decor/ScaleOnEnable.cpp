/*
 * Chains two scale tweens whenever the object is enabled, the second started by the first one's
 * completion.
 */
#include "gameplay/decor/ScaleOnEnable.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

void ScaleOnEnable::OnCreated() { originalScale = transform().localScale(); }

void ScaleOnEnable::OnEnabled() {
  // A pop still running from an earlier showing would fight this one.
  grow.Kill();
  // The interruption may fall in either half, so both handles are killed.
  shrink.Kill();
  // A killed tween can leave the scale part-way; this restores the start value.
  transform().SetLocalScale(originalScale);
  grow = engine::Tween::Scale(transform(), originalScale * scaleFactor, effectTime)
             .SetEase(engine::Ease::InSine)
             .SetTarget(*this)
             .OnComplete([this] {
               shrink = engine::Tween::Scale(transform(), originalScale, effectTime)
                            .SetEase(engine::Ease::OutSine)
                            .SetTarget(*this);
             });
}
