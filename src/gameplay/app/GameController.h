// The game's application controller: brings the game up from the start scene, in a fixed order.
#pragma once

#include <string>

#include "gameplay/GameControllerBase.h"

// Before its first frame: registers the screens and popups, shows the loading screen at once,
// loads the scene "Play", copies the packaged master database out, opens both databases, makes
// sure the user record exists, registers the sounds and, 0.5 s later, fades to the home screen.
// Each data step waits for the previous one to succeed; a failure stops the chain, and the
// loading screen stays and says why in one short sentence (the log holds the detail).
// Destroying the controller closes the master database, then the user database.
class GameController : public GameControllerBase<GameController> {
 public:
  // Seconds between the user data being ready and the fade to the home screen.
  static constexpr float HomeDelay = 0.5f;
  static constexpr float StartMusicVolume = 0.9f;

  // Copies the packaged file `fromName` over `toName` in the data folder; false (logged) when
  // the package cannot be read or the copy cannot be written, leaving the data folder as it was.
  static bool CopyDb(const std::string& fromName, const std::string& toName);

  // Whether both databases are open and the user record exists (the home screen follows).
  bool IsReady() const { return ready; }
  // Whether start-up stopped for good, and the sentence the loading screen shows for it.
  bool StartFailed() const { return !failure.empty(); }
  const std::string& Failure() const { return failure; }

 protected:
  void OnStart() override { InitUi(); }

 private:
  void InitUi();
  void InitData();
  void InitSuccess();
  void InitFailure(const std::string& reason);
  void InitAudio();

  bool ready = false;
  std::string failure;
};
