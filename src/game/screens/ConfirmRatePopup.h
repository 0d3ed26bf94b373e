// Asks whether the player wants to rate the game; its question and buttons are in its template.
#pragma once

#include "ui/popups/Popup.h"
#include "ui/UiClass.h"

class ConfirmRatePopup : public Popup {
 public:
  UI_CLASS_NAME(ConfirmRatePopup)
  void OnShow(const Parameters& /*param*/) override {}
};
