#include "content/start/StartScene.h"

#include "content/AudioContent.h"
#include "content/UiRoot.h"
#include "content/screens/MenuUiTemplates.h"
#include "content/screens/PlayUiTemplates.h"
#include "engine/core/Engine.h"
#include "engine/core/Scenes.h"
#include "engine/core/SceneObject.h"
#include "gameplay/app/GameController.h"
#include "gameplay/app/HomeController.h"

namespace content {
namespace {

void BuildStartScene() {
  BuildUiRoot();
  AddAudioManager(*engine::SceneObject::Create("AudioManager"));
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
  RegisterStartScene();
}

}  // namespace content
