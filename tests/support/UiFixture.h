// A fresh engine with the game's UI root (canvas, roots, fade layer, UI controller) per test.
#pragma once

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/ui/Image.h"
#include "ui/UiControl.h"

namespace testsupport {

// Builds the UI root in the constructor; the UI starts black and fades in, as in the game.
class UiTest : public EngineTest {
 protected:
  UiTest();
  ~UiTest() override;

  IUiControl& ui() { return *UiControl::Instance(); }
  UiControl& control() { return *control_; }
  engine::Image& fadeLayer() { return *control_->fadeLayer; }
  bool fadeVisible() { return fadeLayer().enabled(); }
  // Whether the holder of the object registered under `name` is shown.
  bool Shown(const std::string& name);

  // The back key: Escape pressed and released, taken in on the next frame.
  void PressBack();
  // A tap at a point of the 1080 × 1920 reference canvas, taken in on the next frame.
  void Tap(glm::vec2 canvasPoint);
  // Steps until no fade layer is showing (at most `maxFrames`); returns the frames stepped.
  int StepUntilClear(int maxFrames = 120);

  UiControl* control_ = nullptr;
};

}  // namespace testsupport
