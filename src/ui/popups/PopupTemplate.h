// The empty skeleton of a popup, to copy when writing a new one; nothing registers it.
#pragma once

#include "ui/popups/Popup.h"
#include "ui/UiClass.h"

class PopupTemplate : public Popup {
 public:
  UI_CLASS_NAME(PopupTemplate)
  void OnShow(const Parameters& /*param*/) override {}
};
