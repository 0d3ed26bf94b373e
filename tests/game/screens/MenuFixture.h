// The game started from its start scene in a fresh data folder, with taps on its buttons.
#pragma once

#include <string>
#include <vector>

#include "GameDataFixture.h"
#include "engine/core/SceneObject.h"
#include "game/screens/StageScreen.h"

namespace menutest {

// Each test starts the whole game from "Start" over its own data folder. Objects are found by
// name among the active ones, and tapped at the centre of their rectangle on screen, as a
// player's finger would.
class MenuTest : public gamedatatest::GameDataTest {
 protected:
  void SetUp() override;

  // Loads "Start" and runs its first frames (the loading screen is up).
  void StartGame();
  // Steps 0 s frames until the user data is ready; false on time-out.
  bool WaitForData();
  // StartGame, WaitForData, then steps until the home screen's buttons are in.
  void StartToHome();
  // Quits as the window's close does (the engine's shutdown), then starts a fresh engine over
  // the same data folder, without loading anything.
  void QuitAndRestart();

  // The active object of that name, or nullptr.
  engine::SceneObject* Active(const std::string& name);
  bool Showing(const std::string& name) { return Active(name) != nullptr; }
  // Taps the centre of the active object's rectangle, then steps until the button has clicked.
  void Tap(const std::string& name);
  void TapObject(engine::SceneObject& object);
  void PressBack();
  // Steps until no fade is showing.
  void StepUntilClear();
  std::string TextOf(const std::string& name);

  StageScreen* stageScreen();
  // The state each stage icon on the page shows ("Completed", "Next", "Lock", or "" when the
  // icon is hidden), in grid order.
  std::vector<std::string> IconStates();
  std::string IconNumber(int index);
  // Completes stages by their ids through the game's own bookkeeping, and waits for it.
  void Complete(int firstStage, int lastStage);
};

}  // namespace menutest
