// The popup before a run: the stage's target score, and a rewarded video for a bonus rocket.
#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "ui/popups/Popup.h"
#include "ui/UiClass.h"

// Shown with one parameter, the target score (an int). Its OK and cancel buttons are bound to
// Popup::OnOk and Popup::OnCancel by the template.
class StartGamePopup : public Popup {
 public:
  UI_CLASS_NAME(StartGamePopup)

  engine::Handle<engine::Text> txtTargetScore;
  engine::Handle<engine::SceneObject> btnPlayVideo;

  void OnShow(const Parameters& param) override;
  // The video button's action.
  void PlayVideo();
};
