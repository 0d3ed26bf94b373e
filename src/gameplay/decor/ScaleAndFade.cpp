#include "gameplay/decor/ScaleAndFade.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

void ScaleAndFade::OnFirstFrame() {
  rect = GetComponent<engine::RectTransform>();
  originalScale = transform().localScale();
  image = GetComponent<engine::Image>();
  if (playOnStart) Play();
}

void ScaleAndFade::Play() {
  // Two passes at once would fight over the scale and alpha.
  scaling.Kill();
  fading.Kill();
  pause.Kill();
  transform().SetLocalScale(originalScale);
  scaling = engine::Tween::Scale(transform(), originalScale * scaleFactor, effectTime)
                .SetEase(engine::Ease::Linear)
                .SetTarget(*this);
  if (!image) return;
  image->SetAlpha(1.0f);
  fading =
      engine::Tween::Alpha(*image, 0.0f, effectTime).SetEase(engine::Ease::Linear).SetTarget(*this).OnComplete([this] {
        OnComplete();
      });
}

void ScaleAndFade::OnComplete() {
  // Tied to this component: the delayed restart dies with it.
  if (repeat) pause = engine::Tween::DelayedCall(*this, delayTime, [this] { Play(); });
}
