// The screen shown when a run is over: the result, the score counted up, and the way back.
#pragma once

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "ui/elements/ObjectSwitcher.h"
#include "ui/UiClass.h"
#include "ui/UiScreen.h"

// Shown with two int parameters, the run's score and the stage's target. A score that reaches
// the target shows "Win", else "Lose" (so does a show without the two ints, as "0/0", logged);
// the score counts up from 0 over 0.6 s as "{0}/{1}"; the only button (objHome) appears 1.5 s
// after the screen and leads back to stage selection with a fresh scene "Play". The back key
// here asks whether to quit (no back screen).
class EndGameScreen : public UiScreen {
 public:
  UI_CLASS_NAME(EndGameScreen)

  static constexpr const char* WinName = "Win";
  static constexpr const char* LoseName = "Lose";
  static constexpr float CountTime = 0.6f;
  static constexpr float HomeDelay = 1.5f;

  engine::Handle<ObjectSwitcher> winLoseSwitcher;
  engine::Handle<engine::Text> txtScore;
  engine::Handle<engine::SceneObject> objHome;

  void OnShow(const Parameters& param) override;

  // The button: under a fade, reloads "Play" and switches at once to the stage screen.
  void Home();
};
