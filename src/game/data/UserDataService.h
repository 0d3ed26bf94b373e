// The bookkeeping of the user record: at start-up, and at the start and end of every run.
#pragma once

#include <functional>

#include "foundation/Service.h"
#include "game/data/MasterStage.h"
#include "game/data/ProcessEndGameData.h"
#include "game/data/ProcessStartGameData.h"

// Writes go through one data batch on the user database each and report back through their
// callback (may be empty) once stored; the caches see them at once. The interstitial counter
// lives in the settings store, not in the database. Holds no state. Main thread only.
class UserDataService : public Service<UserDataService> {
 public:
  static constexpr const char* InterstitialCounterKey = "InterstitialCounter";
  // What the counter reads before it was ever written: already past PlayPerInterstitial, so the
  // first run after installation is flagged.
  static constexpr int InterstitialCounterDefault = 10;

  int InterstitialCounter() const;
  void SetInterstitialCounter(int value);

  // Adds the user record (Id "1", PlayCount 0) when there is none; `onSuccess` runs after the
  // batch, also when it was empty.
  void InitFirstUserData(std::function<void()> onSuccess);
  // Counts the run in PlayCount and the interstitial counter, and flags an interstitial once the
  // counter reaches GameConfig::PlayPerInterstitial (the counter then starts again at 0). Needs
  // the user record: calling it before InitFirstUserData has completed throws std::logic_error.
  void ProcessStartGame(std::function<void(ProcessStartGameData)> onSuccess);
  // The first run whose score reaches the stage's target completes it (a UserStage is written);
  // later wins and short runs write nothing and report IsCompleted false.
  void ProcessEndGame(const MasterStage& stage, int score, std::function<void(ProcessEndGameData)> onSuccess);
};
