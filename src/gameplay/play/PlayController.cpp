/*
 * Drives a run from Play to the end screen, with playState as the gate: speed-ups and EndGame act
 * only while it is Play. Points enter through AddScore, which schedules speed-ups and ends the run
 * at the target. EndGame starts the slow-down and the end-of-run write side by side; success,
 * error, exception and timeout all meet in OnEndRecorded, where the first to arrive schedules the
 * end screen. Play has to come first, since it sets the target and finds the screen that steering
 * and the rocket button use.
 */
#include "gameplay/play/PlayController.h"

#include <exception>

#include "ads/AdmobManager.h"
#include "audio/AudioManager.h"
#include "audio/AudioUtil.h"
#include "audio/MusicInfo.h"
#include "common/util/CommonUtil.h"
#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "game/data/UserData.h"
#include "game/data/UserDataService.h"
#include "game/screens/EndGameScreen.h"
#include "game/screens/PlayScreen.h"
#include "gameplay/car/CarControl.h"
#include "gameplay/car/DragVector.h"
#include "gameplay/wave/WaveControl.h"
#include "gameplay/world/CurvedControl.h"
#include "timing/RunUtil.h"
#include "ui/UiControl.h"

namespace {

constexpr int kSpeedUpEvery = 5;
constexpr float kSpeedUpDelay = 0.75f;
constexpr float kSpeedUpDelta = 5.0f;
constexpr float kSlowDownTime = 0.75f;
// This delay and the next both count from the moment the write's outcome is known, not from
// EndGame, so the interstitial is asked for half a second before the end screen.
constexpr float kInterstitialDelay = 1.0f;
constexpr float kEndScreenDelay = 1.5f;
// A stick pushed past this steers; keys give the full ±1.
constexpr float kSteerAxisThreshold = 0.3f;

void RemoveFromUserData(const IDataService::Listener& listener) {
  try {
    UserData::Instance().RemoveListener(listener);
  } catch (const std::exception&) {
    // The service is gone with the process; nothing is listening any more.
  }
}

}  // namespace

void PlayController::OnAwake() { listPoolRocket.Add(rocketTemplate, nullptr, 1); }

void PlayController::OnDestroyObj() { errorListener.Reset(); }

// The drag decides; without one, the desktop's keys or a pad's stick steer.
bool PlayController::IsLeft() const {
  const PlayScreen* screen = playScreen.get();
  const DragVector* drag = screen ? screen->dragVector.get() : nullptr;
  // Any sideways drag overrides keys and stick: dragging right returns false here even with the
  // left key held. A resting finger or a purely vertical drag has x = 0 and falls through to the
  // axis.
  if (drag && (drag->IsLeft() || drag->IsRight())) return drag->IsLeft();
  return engine::Input::Get().SteerAxis() < -kSteerAxisThreshold;
}

bool PlayController::IsRight() const {
  const PlayScreen* screen = playScreen.get();
  const DragVector* drag = screen ? screen->dragVector.get() : nullptr;
  if (drag && (drag->IsLeft() || drag->IsRight())) return drag->IsRight();
  return engine::Input::Get().SteerAxis() > kSteerAxisThreshold;
}

void PlayController::Play(const MasterStage& stage) {
  this->stage = stage;
  // The bonus is used up here: a bonus of 2 gives this run 3 rockets, and the next starts from 1
  // again unless a new bonus is set.
  rocketCount = 1 + bonusRocket;
  bonusRocket = 0;
  targetScore = stage.TargetScore();
  IUiControl* ui = UiControl::Instance();
  playScreen = ui ? ui->GetScreen<PlayScreen>() : engine::Handle<PlayScreen>();
  if (!playScreen) engine::Log::Error("PlayController: no play screen is registered");
  playState = PlayState::Play;
  if (CarControl* car = CarControl::Instance()) car->Play();
  if (WaveControl* waves = WaveControl::Instance()) waves->playing = true;
  if (PlayScreen* screen = playScreen.get()) screen->SetScore(0, targetScore);
  ShowRocketButton(rocketCount > 0);

  // The answer may outlive this scene; the handle then gives null, where a captured this would
  // dangle.
  engine::Handle<PlayController> self(this);
  // The run goes on whether or not its start is recorded. Without an answer _showInterstitial
  // stays false, and no interstitial follows the run.
  try {
    UserDataService::Instance()->ProcessStartGame([self](ProcessStartGameData data) {
      if (PlayController* play = self.get()) play->_showInterstitial = data.ShowInterstitial;
    });
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Start of run not recorded: ") + e.what());
  }

  if (IAudioManager* audio = AudioManager::Instance()) {
    MusicInfo music;
    music.SetVolume(1.0f);
    music.SetLoop(true);
    music.SetStreaming(true);
    music.SetFilePath(AudioUtil::GetStreamingPath("Music/music.mp3"));
    audio->PlayMusic(music);
  }
}

void PlayController::AddScore(int plus) {
  score += plus;
  speedUpScore += plus;
  if (speedUpScore >= kSpeedUpEvery) {
    // Points above the threshold are not carried over: at 4, a coin worth 5 makes 9, which brings
    // one speed-up and a count of 0.
    speedUpScore = 0;
    RunUtil::RunAfter(this, kSpeedUpDelay, [this] { SpeedUpStep(); });
  }
  if (PlayScreen* screen = playScreen.get()) {
    screen->AddScore(plus);
    screen->SetScore(score, targetScore);
  }
  // Checked after the screen update, so the winning points are shown. Later points come through
  // here again and are stopped by EndGame's state check.
  if (score >= targetScore) EndGame();
}

void PlayController::SpeedUpStep() {
  // The run may have ended during the delay since AddScore; a speed-up now would work against the
  // slow-down.
  if (playState != PlayState::Play) return;
  CarControl* car = CarControl::Instance();
  const char* message = "MAX SPEED";
  if (car && !car->IsMaxSpeed()) {
    car->IncreaseSpeed(kSpeedUpDelta, nullptr);
    message = "SPEED UP";
  }
  PlayScreen* screen = playScreen.get();
  if (screen && screen->speedUp) StartRoutine(CommonUtil::BlinkText(screen->speedUp, message));
}

void PlayController::EndGame() {
  if (playState != PlayState::Play) return;
  if (IAudioManager* audio = AudioManager::Instance()) audio->StopMusic();
  gameOver = true;
  playState = PlayState::End;

  CarControl* car = CarControl::Instance();
  // A speed-up (or the start's) still easing would write its speed after the slow-down's every
  // frame and leave the road running behind the end screen.
  if (car) car->StopSpeedChanges();
  // Taken once, so the fall is linear: from 20, t = 0.25 sets speed 15 and timeScale 0.75. Scaling
  // the current speed each frame instead would compound.
  const float startSpeed = car ? car->Speed() : 0.0f;
  RunUtil::RunLerp(
      this, kSlowDownTime,
      [this, startSpeed](float t) {
        timeScale = 1.0f - t;
        if (CarControl* c = CarControl::Instance()) c->SetSpeed(startSpeed * (1.0f - t));
      },
      [] {
        if (CarControl* c = CarControl::Instance()) c->SetSpeed(0.0f);
        // Left on until the road stands still: coins stop moving once this is false, so clearing
        // it earlier would freeze them on a rolling road.
        if (WaveControl* waves = WaveControl::Instance()) waves->playing = false;
        if (CurvedControl* curved = CurvedControl::Instance()) curved->playing = false;
      });

  // A failed write never completes its batch: its error, or silence past the timeout, sends
  // the run on to the end screen as not recorded, so the player is never left on a still road.
  engine::Handle<PlayController> self(this);
  try {
    IDataService& userData = UserData::Instance();
    auto onError = [self](ErrorInfo error) {
      if (PlayController* play = self.get()) play->OnEndRecorded(false, error.Message());
    };
    // Subscribed before the write starts, so that an error raised straight away is not missed.
    errorListener = ScopedListener(userData.OnError(onError, engine::Handle<engine::Component>(this)),
                                   RemoveFromUserData);
    UserDataService::Instance()->ProcessEndGame(stage, score, [self](ProcessEndGameData) {
      if (PlayController* play = self.get()) play->OnEndRecorded(true, "");
    });
    // Not cancelled when the write reports in time; the late call then ends at the endReported
    // check.
    RunUtil::RunAfter(this, endWriteTimeout, [this] { OnEndRecorded(false, "no answer from the user database"); });
  } catch (const std::exception& e) {
    OnEndRecorded(false, e.what());
  }
}

void PlayController::OnEndRecorded(bool stored, const std::string& error) {
  // Several callers can arrive here for one run. If the write succeeds after 0.4 s, the timeout's
  // later call returns at once, so the end screen is scheduled once and the stored result stands.
  if (endReported) return;
  endReported = true;
  endRecorded = stored;
  errorListener.Reset();
  if (!stored) engine::Log::Error("End of run not recorded: " + error);

  if (_showInterstitial) {
    RunUtil::RunAfter(this, kInterstitialDelay, [] {
      if (AdmobManager* ads = AdmobManager::Instance()) {
        ads->ShowInterstitial();
      } else {
        engine::Log::Info("PlayController: no ad manager, interstitial skipped");
      }
    });
  }
  RunUtil::RunAfter(this, kEndScreenDelay, [this] {
    IUiControl* ui = UiControl::Instance();
    if (!ui) {
      engine::Log::Error("PlayController: no UI controller, end screen skipped");
      return;
    }
    ui->SwitchScreenImmediately<EndGameScreen>({score, targetScore});
  });
}

void PlayController::Shoot() {
  if (rocketCount <= 0) return;
  RocketControl* rocket = listPoolRocket.FindOne();
  if (!rocket) return;
  rocket->Shoot();
  // Spent only after a pooled rocket was found, so a press with none available costs nothing. The
  // button then stays hidden until OnRocketFinish.
  --rocketCount;
  ShowRocketButton(false);
}

// Called by the rocket at the end of its flight; after the last one the button stays hidden.
void PlayController::OnRocketFinish() {
  if (rocketCount > 0) ShowRocketButton(true);
}

void PlayController::ShowRocketButton(bool show) {
  if (PlayScreen* screen = playScreen.get()) CommonUtil::SetActive(screen->rocketButton, show);
}
