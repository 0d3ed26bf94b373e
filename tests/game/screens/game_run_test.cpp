// A whole game from its start scene: home, stage "1", the start popup, a run won by steering
// for coins with the mouse, the end screen, the stage marked, and the same progress after a
// restart.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "SteeringDrag.h"
#include "ad_network/AdNetwork.h"
#include "MenuFixture.h"
#include "engine/core/MainThread.h"
#include "engine/core/Random.h"
#include "gameplay/car/CarControl.h"
#include "gameplay/play/PlayController.h"
#include "gameplay/wave/WaveControl.h"

namespace {

constexpr float kLanes[3] = {-2.55f, 0.0f, 2.55f};

// A player who aims for the nearest coin ahead whose lane is clear of cars before it, keeps
// to the clearest lane otherwise, and fires when a car is close ahead in its own lane.
class Player {
 public:
  // Decides, moves the finger and fires for this frame; the caller then steps the engine.
  // Returns whether the rocket button should be tapped.
  bool Frame() {
    const float carX = CarControl::Instance()->transform().position().x;
    const float carZ = CarControl::Instance()->transform().position().z;
    float danger[3];
    float coin[3];
    for (int i = 0; i < 3; ++i) {
      danger[i] = std::numeric_limits<float>::max();
      coin[i] = -1.0f;
    }
    for (const auto& e : WaveControl::Instance()->ListPoolEnemy().List()) {
      if (!e->IsVisible() || e->IsExplosion()) continue;
      const glm::vec3 p = e->transform().position();
      if (p.z < carZ - 3.0f) continue;
      for (int i = 0; i < 3; ++i) {
        if (std::abs(p.x - kLanes[i]) < 0.8f) danger[i] = std::min(danger[i], p.z - carZ);
      }
    }
    for (const auto& c : WaveControl::Instance()->ListPoolCoin().List()) {
      if (!c->IsVisible()) continue;
      const glm::vec3 p = c->transform().position();
      if (p.z < carZ - 1.0f) continue;
      for (int i = 0; i < 3; ++i) {
        if (std::abs(p.x - kLanes[i]) < 0.8f && (coin[i] < 0 || p.z - carZ < coin[i])) coin[i] = p.z - carZ;
      }
    }
    int lane = -1;
    for (int i = 0; i < 3; ++i) {
      if (coin[i] >= 0 && danger[i] > coin[i] + 6.0f && (lane < 0 || coin[i] < coin[lane])) lane = i;
    }
    if (lane < 0) {
      lane = 1;
      for (int i = 0; i < 3; ++i) {
        if (danger[i] > danger[lane]) lane = i;
      }
    }
    finger.Frame(carX < kLanes[lane] - 0.3f ? 1 : carX > kLanes[lane] + 0.3f ? -1 : 0);
    const int mine = carX < -1.3f ? 0 : carX > 1.3f ? 2 : 1;
    return danger[mine] < 30.0f && PlayController::Instance()->RocketCount() > 0;
  }
  void Lift() { finger.Frame(0); }

 private:
  // A held drag over the play area with a brisk stroke, as a player's finger makes one.
  testsupport::SteeringDrag finger{60.0f};
};

}  // namespace

// In lockstep, worker results arrive in the frame that asks for them, so how loaded the machine
// is never decides whether the end of the run is stored before the game gives up waiting.
class GameRunTest : public menutest::MenuTest {
 protected:
  void SetUp() override {
    engine::MainThread::SetLockstep(true);
    MenuTest::SetUp();
  }
  void TearDown() override {
    MenuTest::TearDown();
    engine::MainThread::SetLockstep(false);
  }
};

TEST_F(GameRunTest, AStageWonWithTheMouseIsMarkedCompletedAndKeptAcrossARestart) {
  engine::Random::InitState(17);
  ad_network::Seed(17);
  StartToHome();
  Tap("PlayButton");
  StepUntilClear();
  TapObject(stageScreen()->listIcon->Elements()[0]->sceneObject());
  ASSERT_TRUE(Showing("StartGamePopup"));
  EXPECT_EQ(TextOf("TargetScore"), "5");
  Tap("OkButton");
  StepUntilClear();
  ASSERT_TRUE(Showing("PlayScreen"));

  Player player;
  int frames = 0;
  bool interstitialShown = false;
  while (!Showing("EndGameScreen") && frames < 60 * 30) {
    const bool fire = PlayController::Instance() && PlayController::Instance()->playState == PlayState::Play &&
                      player.Frame();
    interstitialShown = interstitialShown || ad_network::IsAdShowing();
    if (Showing("CloseButton")) {
      Tap("CloseButton");
    } else if (!fire || !Showing("Fire")) {
      Step();
    } else {
      player.Lift();
      Tap("Fire");
    }
    ++frames;
  }
  player.Lift();
  ASSERT_TRUE(Showing("EndGameScreen")) << "the run never ended";
  ASSERT_TRUE(Showing("Win")) << "the scripted player lost the run after " << frames << " frames: " << TextOf("Score");
  Step(30);
  const std::string score = TextOf("Score");
  EXPECT_GE(std::stoi(score), 5);
  EXPECT_EQ(score.substr(score.find('/')), "/5");
  // The first run after installation ends with an interstitial: closed as a player would.
  ASSERT_TRUE(StepUntil(
      [this, &interstitialShown] {
        interstitialShown = interstitialShown || ad_network::IsAdShowing();
        if (Showing("CloseButton")) Tap("CloseButton");
        return Showing("HomeButton") && !Showing("AdPanel");
      },
      30 * 30));
  EXPECT_TRUE(interstitialShown) << "the first run ended without its interstitial";
  Tap("HomeButton");
  StepUntilClear();
  ASSERT_TRUE(Showing("StageScreen"));
  EXPECT_EQ(IconStates()[0], "Completed");
  EXPECT_EQ(IconStates()[1], "Next");

  QuitAndRestart();
  StartToHome();
  Tap("PlayButton");
  StepUntilClear();
  EXPECT_EQ(IconStates()[0], "Completed");
  EXPECT_EQ(IconStates()[1], "Next");
}
