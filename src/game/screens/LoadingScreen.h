// The screen shown at once while the game starts; all its content is in its template.
#pragma once

#include "ui/UiClass.h"
#include "ui/UiScreen.h"

class LoadingScreen : public UiScreen {
 public:
  UI_CLASS_NAME(LoadingScreen)
  void OnShow(const Parameters& /*param*/) override {}
};
