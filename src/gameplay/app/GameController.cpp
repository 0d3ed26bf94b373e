/*
 * Runs start-up as a chain: InitUi registers the screens, shows the loading screen, requests the
 * scene and starts InitData, which ends in either InitSuccess or InitFailure. Success marks the
 * controller ready, schedules the home screen and loads the sounds; failure keeps the sentence to
 * show and passes it to the loading screen.
 */
#include "gameplay/app/GameController.h"

#include <memory>

#include "audio/AudioManager.h"
#include "audio/AudioUtil.h"
#include "audio/SoundInfo.h"
#include "foundation/MonoEventHandlerExt.h"
#include "game/data/GameDataStartup.h"
#include "game/data/MasterData.h"
#include "game/data/UserData.h"
#include "game/screens/ConfirmRatePopup.h"
#include "game/screens/EndGameScreen.h"
#include "game/screens/HomeScreen.h"
#include "game/screens/LoadingScreen.h"
#include "game/screens/PlayScreen.h"
#include "game/screens/StageScreen.h"
#include "game/screens/StartGamePopup.h"
#include "timing/RunUtil.h"
#include "ui/UiControl.h"

bool GameController::CopyDb(const std::string& fromName, const std::string& toName) {
  return GameDataStartup::CopyDb(fromName, toName);
}

void GameController::InitUi() {
  IUiControl* ui = UiControl::Instance();
  // Nothing further starts without a UI control: no scene load and no data step, so neither
  // outcome is ever reported.
  if (!ui) {
    engine::Log::Error("Can't not GetComponent: UiControl");
    return;
  }
  ui->RegistScreen<LoadingScreen>();
  ui->RegistScreen<HomeScreen>();
  ui->RegistScreen<StageScreen>();
  ui->RegistScreen<PlayScreen>();
  ui->RegistScreen<EndGameScreen>();
  ui->RegistPopup<ConfirmRatePopup>();
  ui->RegistPopup<StartGamePopup>();
  ui->RegistBackScreen<StageScreen, HomeScreen>();
  // Comes before InitData because InitFailure writes its reason on this screen.
  ui->SwitchScreenImmediately<LoadingScreen>();
  LoadScene("Play", nullptr);
  InitData();
}

void GameController::InitData() {
  // The callbacks hold a checked handle, as they may run after the controller has been destroyed;
  // the outcome is then ignored.
  engine::Handle<GameController> self(this);
  GameDataStartup::InitData(
      [self] {
        if (self) self->InitSuccess();
      },
      [self](const std::string& reason) {
        if (self) self->InitFailure(reason);
      });
  // The data services outlive every engine; closing them with the controller is what makes
  // quitting write out everything queued before it.
  MonoEventHandlerExt::QueueOnDestroy(this, [] {
    // Captures nothing and goes through the services' own instances, so closing needs no state of
    // the controller being destroyed.
    MasterData::Instance().CloseConnection();
    UserData::Instance().CloseConnection();
  });
}

void GameController::InitSuccess() {
  ready = true;
  RunUtil::RunAfter(this, HomeDelay, [] {
    if (IUiControl* ui = UiControl::Instance()) ui->SwitchScreen<HomeScreen>();
  });
  // Runs in this same call, so registering and loading the sounds falls before the delayed switch
  // to the home screen.
  InitAudio();
}

void GameController::InitFailure(const std::string& reason) {
  // StartFailed tests this string for being non-empty, so an empty reason must be replaced or the
  // failure would not count as one.
  failure = reason.empty() ? "The game cannot start." : reason;
  engine::Log::Error("Start-up stopped: " + failure);
  IUiControl* ui = UiControl::Instance();
  // With no UI control or no loading screen, the reason remains available from Failure and the
  // log.
  if (LoadingScreen* loading = ui ? ui->GetScreen<LoadingScreen>().get() : nullptr) loading->ShowFailure(failure);
}

void GameController::InitAudio() {
  IAudioManager* audio = AudioManager::Instance();
  if (!audio) {
    engine::Log::Error("Can't not GetComponent: AudioManager");
    return;
  }
  audio->SetMusicVolume(StartMusicVolume);
  const std::pair<SoundEnum, const char*> sounds[] = {{SoundEnum::Click, "Sound/click.wav"},
                                                      {SoundEnum::GetCoin, "Sound/get_coin.wav"},
                                                      {SoundEnum::Hit, "Sound/hit.wav"},
                                                      {SoundEnum::Shoot, "Sound/shoot.wav"}};
  for (const auto& [sound, file] : sounds) {
    auto info = std::make_shared<SoundInfo>();
    info->SetFilePath(AudioUtil::GetStreamingPath(file));
    audio->RegistSound(sound, info);
    // Loaded now, while the home screen waits: a first shot or hit in a run then neither reads
    // a file nor decodes one, nor allocates.
    audio->LoadSound(sound);
  }
}
