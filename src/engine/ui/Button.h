// A UI button: runs its click event when the pointer is pressed and released over it.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// Takes touches through a raycast-target graphic on its object or below it. While not
// interactable it swallows the click without running the event.
class Button : public Component, public IPointerClickHandler {
 public:
  UiEvent onClick;
  bool interactable = true;

  void OnPointerClick(const PointerEventData& e) override;
};

}  // namespace engine
