/*
 * Passes a pointer click on to onClick while the button is interactable.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(const PointerEventData& /*e*/) {
  if (interactable) onClick.Invoke();
}

}  // namespace engine
