#include "ui/CustomButton.h"

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

void CustomButton::OnCreated() { originScale = transform().localScale(); }

void CustomButton::OnEnabled() { Reset(); }

void CustomButton::OnDisabled() {
  // A scale animation left running would fight Reset() and could click while disabled.
  engine::Tween::Kill(transform());
}

void CustomButton::Reset() {
  transform().SetLocalScale(originScale);
  enableDown = true;
  enableUp = false;
}

void CustomButton::OnPointerDown(const engine::PointerEventData& /*e*/) {
  if (!enableDown) return;
  enableDown = false;
  enableUp = true;
  engine::Tween::Scale(transform(), SMALL_SCALE * originScale, SCALE_TIME)
      .SetEase(engine::Ease::OutSine)
      .SetIgnoreTimeScale();
}

void CustomButton::OnPointerUp(const engine::PointerEventData& e) {
  if (!enableUp) return;
  enableUp = false;
  engine::Tween::Kill(transform());
  engine::Handle<CustomButton> self(this);
  // A drag taken over by another object (the scroll view around the button) ends the press
  // without a click: scrolling a grid of buttons must not press one.
  const bool takenOver = e.dragging && e.pointerDrag.get() != &sceneObject();
  engine::Tween::Scale(transform(), originScale, SCALE_TIME)
      .SetEase(engine::Ease::OutSine)
      .SetIgnoreTimeScale()
      .OnComplete([self, takenOver] {
        CustomButton* button = self.get();
        if (!button) return;
        if (takenOver) {
          button->Reset();
          return;
        }
        button->onClick.Invoke();
        if (!(button = self.get())) return;  // a listener may have destroyed it
        button->Reset();
        if (!button->disableSound && playSound) playSound();
      });
}
