// The main menu: the play button leads to stage selection, the rate button to the store page.
#pragma once

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "ui/UiClass.h"
#include "ui/UiScreen.h"

// Each time it is shown both buttons are hidden, then the rate button comes 0.25 s later and
// the play button 0.5 s later. The back key here asks whether to quit (no back screen).
class HomeScreen : public UiScreen {
 public:
  UI_CLASS_NAME(HomeScreen)

  static constexpr float RateDelay = 0.25f;
  static constexpr float PlayDelay = 0.5f;

  engine::Handle<engine::SceneObject> objRate;     // the rate button
  engine::Handle<engine::SceneObject> playButton;  // the play button

  void OnShow(const Parameters& param) override;

  // The play button: stage selection, with the fade.
  void Play();
  // The rate button: asks first; OK opens the game's store page (the app identity's store link).
  void Rate();
};
