/*
 * Brings up the Play scene with its data and screens, then plays it with a simple automatic
 * driver. SetUp has to finish loading the game data before the scene loads, and StartRun then
 * switches to a stage and waits until play has begun. PlayUntilEndScreen is the frame loop: while
 * a run is on, it asks ChooseLane for a lane and hands it to DriveFrame, which turns it into a
 * steering stroke and steps the engine once. The scene's state is read through the controllers'
 * shared instances.
 */
#include "PlayFixture.h"

#include <cmath>
#include <algorithm>

#include "GameDatabases.h"
#include "WorkerPump.h"
#include "content/AudioContent.h"
#include "content/UiBuilder.h"
#include "content/play/PlayScene.h"
#include "content/screens/PlayUiTemplates.h"
#include "engine/core/Random.h"
#include "engine/core/Scenes.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Paths.h"
#include "game/data/GameDataStartup.h"
#include "game/data/MasterData.h"
#include "game/data/StageService.h"
#include "game/data/UserData.h"
#include "game/screens/EndGameScreen.h"
#include "game/screens/PlayScreen.h"
#include "game/screens/StartGamePopup.h"

namespace playtest {

void PlayTest::SetUp() {
  engine::Random::InitState(1234);
  // The data path must point to the test's own folder before InitData below sets up the game data.
  engine::Paths::SetPersistentDataPath(data.path());
  content::AddAudioManager(*engine::SceneObject::Create("Audio"));
  content::RegisterPlayUiTemplates();
  content::RegisterPlayScene();
  // The end screen's own look comes with the menu screens; a bare one stands in until then.
  const std::string endPath = "Screen/" + std::string(EndGameScreen::SimpleName());
  // Registers the bare screen only when the path is still free, so a look that is already
  // registered is kept.
  if (!engine::Templates::Exists(endPath)) {
    engine::Templates::Register(endPath, [](engine::SceneObject& root) {
      content::Stretch(root);
      root.AddComponent<EndGameScreen>();
    });
  }
  ui().RegistScreen<PlayScreen>();
  ui().RegistScreen<EndGameScreen>();
  ui().RegistPopup<StartGamePopup>();
  bool ready = false;
  GameDataStartup::InitData([&ready] { ready = true; });
  // InitData reports through its callback, so the wait pumps until the flag is set; the scene is
  // loaded only after that.
  ASSERT_TRUE(testsupport::PumpUntil([&ready] { return ready; }));
  engine::Scenes::Load("Play");
  Step(2);
  ASSERT_NE(PlayController::Instance(), nullptr);
}

void PlayTest::TearDown() { EXPECT_TRUE(testsupport::CloseGameDatabases()); }

std::shared_ptr<MasterStage> PlayTest::Stage(const std::string& id) { return StageService::Instance()->GetStage(id); }

// A failed ASSERT returns from this helper only. The calling test goes on unless it checks for the
// failure itself.
void PlayTest::StartRun(const std::string& stageId) {
  std::shared_ptr<MasterStage> stage = Stage(stageId);
  ASSERT_NE(stage, nullptr);
  ui().SwitchScreen<PlayScreen>({stage});
  StepUntilClear();
  ASSERT_EQ(play().playState, PlayState::Play);
}

int PlayTest::ChooseLane() const {
  // Times (s) until something in each lane reaches the car: enemies close in at the car's
  // speed plus their own, coins at the car's speed.
  const float lanes[3] = {-2.55f, 0.0f, 2.55f};
  constexpr float kNever = 1e9f;
  float enemyIn[3] = {kNever, kNever, kNever};
  // A negative time means that no coin is ahead in the lane.
  float coinIn[3] = {-1, -1, -1};
  const CarControl& car = *CarControl::Instance();
  const glm::vec3 at = car.transform().position();
  // The floor of 1 keeps the divisions below finite while the car stands still.
  const float speed = std::max(car.Speed(), 1.0f);
  for (const auto& e : WaveControl::Instance()->ListPoolEnemy().List()) {
    if (!e->IsVisible() || e->IsExplosion()) continue;
    const glm::vec3 p = e->transform().position();
    // An enemy counts until it is 4.5 behind the car, and the same 4.5 is added to its distance
    // below. At speed 20, a plain enemy 15.5 ahead gives (15.5 + 4.5) / 25 = 0.8 s.
    if (p.z < at.z - 4.5f) continue;
    const float closing = speed + (e->IsLucky() ? 25.0f : 5.0f);
    for (int i = 0; i < 3; ++i) {
      if (std::abs(p.x - lanes[i]) < 0.5f)
        enemyIn[i] = std::min(enemyIn[i], std::max(p.z - at.z + 4.5f, 0.0f) / closing);
    }
  }
  for (const auto& c : WaveControl::Instance()->ListPoolCoin().List()) {
    if (!c->IsVisible()) continue;
    const glm::vec3 p = c->transform().position();
    if (p.z < at.z - 0.5f) continue;
    for (int i = 0; i < 3; ++i) {
      const float t = (p.z - at.z) / speed;
      if (std::abs(p.x - lanes[i]) < 0.5f && (coinIn[i] < 0 || t < coinIn[i])) coinIn[i] = t;
    }
  }
  const int current = at.x < -1.27f ? 0 : at.x > 1.27f ? 2 : 1;
  // A lane can be reached if every lane on the way stays clear while the car crosses it.
  auto reachable = [&](int target) {
    const int step = target > current ? 1 : -1;
    // Runs from the car's own lane through the target, both included. When they are the same, the
    // step is -1 and the loop checks that one lane. From lane 0 to 2, the lanes must stay free for
    // 0.45, 0.9 and 1.8 s.
    for (int i = current; i != target + step; i += step) {
      const float crossing = i == current ? 0.45f : 0.9f * static_cast<float>(std::abs(i - current));
      if (enemyIn[i] < crossing) return false;
    }
    return true;
  };
  int best = -1;
  for (int i = 0; i < 3; ++i) {
    // A coin is worth taking only if the lane's next enemy comes at least 1.5 s after it: a coin
    // at 1 s needs the lane free until 2.5 s.
    if (coinIn[i] < 0 || enemyIn[i] < coinIn[i] + 1.5f || !reachable(i)) continue;
    if (best < 0 || coinIn[i] < coinIn[best]) best = i;
  }
  if (best < 0) {
    best = current;
    for (int i = 0; i < 3; ++i) {
      // Another lane must be clear for over 0.2 s longer than the best so far, which keeps the car
      // from swinging between lanes that are nearly equal.
      if (reachable(i) && enemyIn[i] > enemyIn[best] + 0.2f) best = i;
    }
  }
  return best - 1;
}

void PlayTest::DriveFrame(int lane) {
  const float x = CarControl::Instance()->transform().position().x;
  const float target = static_cast<float>(lane) * 2.5f;
  // Within 0.3 of the target the stroke is lifted, so the car doesn't jitter around it: for lane 1
  // it steers right below 2.2 and left above 2.8. The input is set before the step so that this
  // frame sees it.
  driver.Frame(x < target - 0.3f ? 1 : x > target + 0.3f ? -1 : 0);
  Step();
}

bool PlayTest::EndScreenShown() { return Shown("EndGameScreen"); }

bool PlayTest::PlayUntilEndScreen(bool drive, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (EndScreenShown()) return true;
    // The end-of-run write is done on the worker: wait for it without letting game time pass.
    PlayController* play = PlayController::Instance();
    // Pumping the worker steps no frames, so a slow write doesn't use up maxFrames.
    if (play && play->playState == PlayState::End && !play->EndReported()) {
      testsupport::PumpUntil([play] { return play->EndReported(); });
    }
    if (drive && PlayController::Instance()->playState == PlayState::Play) {
      DriveFrame(ChooseLane());
    } else {
      driver.Frame(0);
      Step();
    }
  }
  // Looks once more because the last step of the loop may have brought up the end screen.
  return EndScreenShown();
}

}  // namespace playtest
