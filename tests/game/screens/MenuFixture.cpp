/*
 * Plays the whole game from its start scene: sends pointer and key events, steps frames and reads
 * back what the screens show. A test typically calls StartToHome, taps objects by name, then
 * checks texts and stage icons. Results from the data services are awaited through Pump,
 * animations and fades by stepping a bounded number of frames. The screen helpers go through the
 * UiControl instance, so the game must have been started before they are used.
 */
#include "MenuFixture.h"

#include "WorkerPump.h"
#include "content/start/StartScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Scenes.h"
#include "engine/platform/Input.h"
#include "engine/platform/Settings.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/MasterStage.h"
#include "game/data/StageService.h"
#include "game/data/UserDataService.h"
#include "gameplay/app/GameController.h"
#include "ui/UiControl.h"

namespace menutest {

void MenuTest::SetUp() {
  GameDataTest::SetUp();
  content::RegisterGame();
}

void MenuTest::StartGame() {
  engine::Scenes::Load("Start");
  Step(2);
}

bool MenuTest::WaitForData() {
  // The first test covers the frames before the controller exists.
  return Pump([] { return GameController::Instance() && GameController::Instance()->IsReady(); });
}

void MenuTest::StartToHome() {
  StartGame();
  ASSERT_TRUE(WaitForData());
  ASSERT_TRUE(StepUntil([this] { return Showing("PlayButton"); }, 120));
  StepUntilClear();
}

void MenuTest::QuitAndRestart() {
  // The shutdown destroys the application controller, which queues the closing of both
  // databases; the close made here, on the same queues, reports once those have run.
  engine_.reset();
  engine::Settings::Reload();
  engine_ = std::make_unique<engine::Engine>();
  // Has to follow the creation of the new engine, because CloseData steps an engine until both
  // callbacks have arrived.
  CloseData();
}

engine::SceneObject* MenuTest::Active(const std::string& name) {
  // The first match wins, and an object under an inactive parent does not count. The engine keeps
  // ownership of the object returned.
  for (const auto& o : engine().objects()) {
    if (o->name() == name && o->activeInHierarchy()) return o.get();
  }
  return nullptr;
}

void MenuTest::Tap(const std::string& name) {
  engine::SceneObject* o = Active(name);
  ASSERT_NE(o, nullptr) << name << " is not on screen";
  TapObject(*o);
}

void MenuTest::TapObject(engine::SceneObject& object) {
  auto* rect = object.GetComponent<engine::RectTransform>();
  ASSERT_NE(rect, nullptr);
  const engine::Rect r = rect->WorldBounds();
  const glm::vec2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  engine::Input::Get().PushPointerDown(centre);
  engine::Input::Get().PushPointerUp(centre);
  Step(8);  // the press, the release animation, the click
}

void MenuTest::PressBack() {
  engine::Input::Get().PushKeyDown(engine::Key::Escape);
  engine::Input::Get().PushKeyUp(engine::Key::Escape);
  Step(2);
}

void MenuTest::StepUntilClear() {
  auto* control = dynamic_cast<UiControl*>(UiControl::Instance());
  // The cast gives null both when there is no instance and when it is of another type, so one
  // check covers the two.
  ASSERT_NE(control, nullptr);
  StepUntil([control] { return !control->fadeLayer->enabled(); }, 120);
}

std::string MenuTest::TextOf(const std::string& name) {
  engine::SceneObject* o = Active(name);
  auto* text = o ? o->GetComponent<engine::Text>() : nullptr;
  // A missing object gives a text such as "<Title not shown>", so a comparison fails with a
  // readable message instead of a null access.
  return text ? text->text() : "<" + name + " not shown>";
}

StageScreen* MenuTest::stageScreen() { return UiControl::Instance()->GetScreen<StageScreen>().get(); }

std::vector<std::string> MenuTest::IconStates() {
  std::vector<std::string> states;
  for (const auto& element : stageScreen()->listIcon->Elements()) {
    engine::SceneObject& icon = element->sceneObject();
    std::string state;
    if (icon.activeSelf()) {
      // Only direct children are searched. If several parts were active, the last name in this
      // list would win, so Lock goes before Next and Next before Completed.
      for (const char* name : {StageIcon::CompletedName, StageIcon::NextName, StageIcon::LockName}) {
        engine::SceneObject* part = nullptr;
        for (engine::Transform* child : icon.transform().children()) {
          if (child->sceneObject().name() == name) part = &child->sceneObject();
        }
        if (part && part->activeSelf()) state = name;
      }
    }
    // Hidden icons add an empty string, which keeps each index equal to the icon's place in the
    // grid.
    states.push_back(state);
  }
  return states;
}

// The index counts from 0 in the same order as IconStates and has to be within the page's
// elements.
std::string MenuTest::IconNumber(int index) {
  auto* icon = dynamic_cast<StageIcon*>(stageScreen()->listIcon->Elements()[index].get());
  return icon->txtNumber->text();
}

void MenuTest::Complete(int firstStage, int lastStage) {
  int pending = 0;
  for (int id = firstStage; id <= lastStage; ++id) {
    auto stage = StageService::Instance()->GetStage(std::to_string(id));
    ASSERT_NE(stage, nullptr) << id;
    // Counted before the call, so the balance holds even if the callback runs inside it.
    // Complete(1, 3) makes three calls, each with a score equal to the stage's target, and waits
    // until the count is back at 0.
    ++pending;
    UserDataService::Instance()->ProcessEndGame(*stage, stage->TargetScore(), [&pending](auto) { --pending; });
  }
  ASSERT_TRUE(Pump([&pending] { return pending == 0; }));
}

}  // namespace menutest
