#include "content/start/StartScene.h"

#include "audio/AudioManager.h"
#include "content/AudioContent.h"
#include "content/UiRoot.h"
#include "content/play/PlayScene.h"
#include "content/start/AdsContent.h"
#include "content/screens/MenuUiTemplates.h"
#include "content/screens/PlayUiTemplates.h"
#include "engine/core/Engine.h"
#include "engine/core/Scenes.h"
#include "engine/core/SceneObject.h"
#include "gameplay/app/GameController.h"
#include "gameplay/app/HomeController.h"
#include "ui/elements/CustomButton.h"

namespace content {
namespace {

void BuildStartScene() {
  // Every button of the game clicks with the one registered sound.
  CustomButton::playSound = [] {
    if (IAudioManager* audio = AudioManager::Instance()) audio->PlaySound(SoundEnum::Click);
  };
  BuildUiRoot();
  AddAudioManager(*engine::SceneObject::Create("AudioManager"));
  BuildAdManager();
  engine::SceneObject::Create("HomeController")->AddComponent<HomeController>();
  // Last: its start-up needs the UI controller and, soon after, the audio manager.
  engine::SceneObject::Create("GameController")->AddComponent<GameController>();
}

}  // namespace

void RegisterStartScene() {
  RegisterMenuUiTemplates();
  engine::Scenes::Register("Start", BuildStartScene);
}

void RegisterGame() {
  RegisterPlayUiTemplates();
  RegisterPlayScene();
  RegisterStartScene();
}

}  // namespace content
