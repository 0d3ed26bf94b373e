// Runs one run: starts the car, waves and music, counts score and rockets, speeds the car up,
// ends the run once, slows the world to a stop, has the run recorded, and hands over to the
// end screen.
#pragma once

#include <string>

#include "common/events/ScopedListener.h"
#include "engine/core/Handle.h"
#include "foundation/ListPool.h"
#include "foundation/MonoReference.h"
#include "game/data/MasterStage.h"
#include "gameplay/PlayState.h"
#include "gameplay/wave/RocketControl.h"

class PlayScreen;

// One per gameplay scene, which is reloaded for every run. Main thread only.
class PlayController : public MonoReference<PlayController> {
 public:
  // Scene content: template path of the rocket; one copy is pooled when the controller is made.
  std::string rocketTemplate;

  PlayState playState = PlayState::None;
  // The game's own time factor: 1 in play, falling to 0 while a run ends.
  float timeScale = 1.0f;

  // Seconds after EndGame within which the end-of-run write must report back; past it the
  // run goes on to the end screen as not recorded.
  float endWriteTimeout = 10.0f;

  int RocketCount() const { return rocketCount; }
  void SetRocketCount(int value) { rocketCount = value; }
  bool GameOver() const { return gameOver; }
  void SetGameOver(bool value) { gameOver = value; }
  int TargetScore() const { return targetScore; }
  int Score() const { return score; }
  int SpeedUpScore() const { return speedUpScore; }
  bool IsLeft() const;
  bool IsRight() const;
  const engine::Handle<PlayScreen>& GetPlayScreen() const { return playScreen; }
  ListPool<RocketControl>& ListPoolRocket() { return listPoolRocket; }
  // Whether the end-of-run write has reported, and whether it was stored.
  bool EndReported() const { return endReported; }
  bool EndRecorded() const { return endRecorded; }

  // Extra rockets for the next run; survives scene reloads.
  static int BonusRocket() { return bonusRocket; }
  static void SetBonusRocket(int value) { bonusRocket = value; }

  void Play(const MasterStage& stage);
  void AddScore(int plus);
  void EndGame();
  void Shoot();
  void OnRocketFinish();

  void OnAwake() override;
  void OnDestroyObj() override;

 private:
  void SpeedUpStep();
  void ShowRocketButton(bool show);
  void OnEndRecorded(bool stored, const std::string& error);

  static inline int bonusRocket = 0;

  int score = 0;
  int speedUpScore = 0;
  int rocketCount = 0;
  bool gameOver = false;
  int targetScore = 0;
  MasterStage stage;
  bool _showInterstitial = false;
  ListPool<RocketControl> listPoolRocket;
  engine::Handle<PlayScreen> playScreen;
  ScopedListener errorListener;
  bool endReported = false;
  bool endRecorded = false;
};
