// A small stand-in for the start scene around the Play scene: the UI controller with the play
// screen, start popup and end screen registered, the audio manager, the databases in a fresh
// data folder; then "Play" loaded. A driver steers through engine::Input like a finger.
#pragma once

#include <memory>
#include <string>

#include "SteeringDrag.h"
#include "TempFolder.h"
#include "UiFixture.h"
#include "game/data/MasterStage.h"
#include "gameplay/car/CarControl.h"
#include "gameplay/play/PlayController.h"
#include "gameplay/wave/WaveControl.h"

namespace playtest {

class PlayTest : public testsupport::UiTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Switches to the play screen with the stage (as the stage screen does) and waits for the fade.
  void StartRun(const std::string& stageId = "1");
  std::shared_ptr<MasterStage> Stage(const std::string& id);

  PlayController& play() { return *PlayController::Instance(); }
  CarControl& car() { return *CarControl::Instance(); }
  WaveControl& waves() { return *WaveControl::Instance(); }

  // Lane (−1, 0, 1) a simple player would aim for this frame: the nearest coin ahead whose
  // lane is clear of enemies before it, else the clearest lane.
  int ChooseLane() const;
  // One frame of that player: steers toward `lane`, stepping the engine once.
  void DriveFrame(int lane);
  // Steps until the end screen is current (or maxFrames), driving toward coins if `drive`.
  bool PlayUntilEndScreen(bool drive, int maxFrames);
  bool EndScreenShown();

  testsupport::TempFolder data;
  // A steady stroke toward one side while asked, lifted otherwise.
  testsupport::SteeringDrag driver{30.0f};
  testsupport::LogRecorder log;
};

}  // namespace playtest
