// A UI button: runs its click event when the pointer is pressed and released over it.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// Takes touches through a raycast-target graphic on its object or below it. While not
// interactable it swallows the click without running the event. A default button is also
// clicked by Enter (Input::SubmitPressed): the event system clicks the top-most default button
// that a tap on its middle would reach, so one covered by a popup is left alone.
class Button : public Component, public IPointerClickHandler {
 public:
  UiEvent onClick;
  bool interactable = true;

  bool isDefault() const { return default_; }
  void SetDefault(bool isDefault) { default_ = isDefault; }

  void OnPointerClick(const PointerEventData& e) override;

 private:
  bool default_ = false;
};

}  // namespace engine
