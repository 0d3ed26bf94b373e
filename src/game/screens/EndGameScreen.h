// The screen shown when a run is over: the result, the score counted up, and the way back.
#pragma once

#include "ui/UiClass.h"
#include "ui/UiScreen.h"

// Shown with two parameters, the run's score and the stage's target (ints). This first form
// only declares the class, so the play controller can switch to it; its content comes with
// the other menu screens.
class EndGameScreen : public UiScreen {
 public:
  UI_CLASS_NAME(EndGameScreen)
};
