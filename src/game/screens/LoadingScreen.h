// The screen shown at once while the game starts; if start-up stops, it says why.
#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "ui/UiClass.h"
#include "ui/UiScreen.h"

// The template sets both handles: the "LOADING" label and the progress cue under it.
class LoadingScreen : public UiScreen {
 public:
  UI_CLASS_NAME(LoadingScreen)

  engine::Handle<engine::Text> txtLoading;
  engine::Handle<engine::SceneObject> progress;

  void OnShow(const Parameters& /*param*/) override {}
  // Start-up has stopped for good: the label gives `reason` (one short sentence) in place of
  // "LOADING", and the progress cue goes, as nothing is loading any more.
  void ShowFailure(const std::string& reason);
};
