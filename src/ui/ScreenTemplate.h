// The empty skeleton of a screen, to copy when writing a new one; nothing registers it.
#pragma once

#include "ui/UiClass.h"
#include "ui/UiScreen.h"

class ScreenTemplate : public UiScreen {
 public:
  UI_CLASS_NAME(ScreenTemplate)
  void OnShow(const Parameters& /*param*/) override {}
};
