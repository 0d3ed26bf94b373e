#include "ui/elements/CustomButton.h"

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Input.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

void CustomButton::OnCreated() { originScale = transform().localScale(); }

void CustomButton::OnEnabled() { Reset(); }

void CustomButton::OnDisabled() {
  // A scale animation left running would fight Reset() and could click while disabled.
  engine::Tween::Kill(transform());
}

void CustomButton::OnFrame() {
  if (!isDefault || !engine::Input::Get().SubmitPressed() || !enableDown || !ReachableAtItsMiddle()) return;
  const engine::PointerEventData tap;
  OnPointerDown(tap);
  OnPointerUp(tap);
}

bool CustomButton::ReachableAtItsMiddle() const {
  const auto* rect = sceneObject().GetComponent<engine::RectTransform>();
  engine::EventSystem* events = engine::EventSystem::Find();
  if (!rect || !events) return false;
  const engine::Graphic* hit = events->Raycast(rect->WorldBounds().center());
  // The tap would go to the first button at or above what it hits.
  for (const engine::Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
    if (const auto* button = t->sceneObject().GetComponent<CustomButton>()) return button == this;
  }
  return false;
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
  // A drag taken over by another object (the scroll view around the button) ends the press
  // without a click: scrolling a grid of buttons must not press one.
  const bool takenOver = e.dragging && e.pointerDrag.get() != &sceneObject();
  // The completion holds no more than fits inside the action itself, so a release allocates
  // nothing. The tween is its object's, which this button's disabling and destruction kill, so
  // it completes only while the button is there.
  engine::Tween::Scale(transform(), originScale, SCALE_TIME)
      .SetEase(engine::Ease::OutSine)
      .SetIgnoreTimeScale()
      .OnComplete([button = this, takenOver] {
        const engine::Handle<CustomButton> self(button);
        if (takenOver) {
          button->Reset();
          return;
        }
        button->onClick.Invoke();
        if (!self) return;  // a listener may have destroyed it
        button->Reset();
        if (!button->disableSound && playSound) playSound();
      });
}
