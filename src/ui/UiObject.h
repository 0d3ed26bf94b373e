// Base of every screen, popup and free-standing UI object the UI controller registers.
#pragma once

#include <any>
#include <vector>

#include "engine/core/Component.h"

// The controller calls OnCreate once, right after instantiating the object at registration;
// OnShow each time it is shown (after its holder is active, so routines may start there);
// OnHide when a screen stops being current or a UI object is hidden (before its holder is
// deactivated), never when a popup is hidden.
class UiObject : public engine::Component {
 public:
  // Values of any type, handed unchanged from the caller of a switch or popup to OnShow.
  using Parameters = std::vector<std::any>;

  virtual void OnCreate() {}
  virtual void OnShow(const Parameters& /*param*/) {}
  virtual void OnHide() {}
};
