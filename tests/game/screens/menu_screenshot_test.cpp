// In a real window: the menu screens drawn as a player sees them, written to screenshots/ under
// the build tree, with the colours that carry meaning checked where they stand.
#include <gtest/gtest.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <filesystem>
#include <memory>
#include <string>

#include "MenuFixture.h"
#include "RenderFixture.h"
#include "content/screens/MenuLook.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "game/data/UserDataService.h"
#include "game/screens/EndGameScreen.h"
#include "ui/UiControl.h"

namespace {

namespace colors = content::menu::colors;

struct Shot {
  int width = 0, height = 0;
  std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, stbi_image_free};
  // RGB at window coordinates (origin lower left).
  glm::ivec3 At(glm::vec2 p) const {
    const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
    const unsigned char* c = pixels.get() + 4 * ((height - 1 - y) * width + x);
    return {c[0], c[1], c[2]};
  }
};

bool Near(glm::ivec3 pixel, const glm::vec4& color, int tolerance = 40) {
  for (int i = 0; i < 3; ++i) {
    if (std::abs(pixel[i] - static_cast<int>(color[i] * 255.0f)) > tolerance) return false;
  }
  return true;
}

// The driver's leak scope is made before the engine and outlives it.
class MenuScreenshotTest : private testsupport::DriverLeakScope, public menutest::MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    engine::WindowConfig config;
    config.hidden = true;
    config.vsync = false;
    // The test command runs under Xvfb: no window is a failure, not a skip.
    ASSERT_TRUE(engine::Renderer::Get().OpenWindow(config)) << "no display; run under xvfb-run";
  }

  Shot Capture(const std::string& name) {
    const std::string path = testsupport::PictureFolder("screenshots") + "/" + name + ".png";
    std::filesystem::remove(path);  // a picture left by an earlier run proves nothing
    engine::Renderer::Get().CaptureScreenshot(path);
    Step();
    engine::Renderer::Get().FlushScreenshots();
    Shot shot;
    int channels = 0;
    shot.pixels.reset(stbi_load(path.c_str(), &shot.width, &shot.height, &channels, 4));
    EXPECT_NE(shot.pixels, nullptr) << path << " was not written";
    return shot;
  }

  // A point a little inside the lower part of an object's face, clear of its label.
  glm::vec2 FacePoint(engine::SceneObject& o) {
    const engine::Rect r = o.GetComponent<engine::RectTransform>()->WorldBounds();
    return {r.x + r.width * 0.5f, r.y + r.height * 0.22f};
  }
  glm::vec2 FacePoint(const std::string& name) { return FacePoint(*Active(name)); }
};

}  // namespace

TEST_F(MenuScreenshotTest, TheMenusAreDrawnWithTheirMeaningfulColours) {
  StartGame();
  Step(20);
  Capture("loading");
  ASSERT_TRUE(WaitForData());
  ASSERT_TRUE(StepUntil([this] { return Showing("PlayButton"); }, 120));
  Step(20);
  {
    Shot home = Capture("home");
    ASSERT_TRUE(home.pixels);
    EXPECT_TRUE(Near(home.At(FacePoint("PlayButton")), colors::kAccent)) << "the play button is the accent colour";
    EXPECT_TRUE(Near(home.At(FacePoint("RateButton")), colors::kSecondary));
  }

  Complete(1, 3);
  Tap("PlayButton");
  StepUntilClear();
  Step(10);
  {
    Shot stage = Capture("stage");
    ASSERT_TRUE(stage.pixels);
    const auto& icons = stageScreen()->listIcon->Elements();
    EXPECT_TRUE(Near(stage.At(FacePoint(icons[0]->sceneObject())), colors::kDone)) << "completed";
    EXPECT_TRUE(Near(stage.At(FacePoint(icons[3]->sceneObject())), colors::kAccent)) << "next";
    EXPECT_TRUE(Near(stage.At(FacePoint(icons[4]->sceneObject())), colors::kLocked)) << "locked";
  }

  TapObject(stageScreen()->listIcon->Elements()[3]->sceneObject());
  Step(10);
  Capture("start-popup");
  // No interstitial at the end of this run: the counter is one run short of it.
  UserDataService::Instance()->SetInterstitialCounter(0);
  Tap("OkButton");
  StepUntilClear();
  Step(30);
  Capture("play");

  // Nobody steers: the run ends against the first car in the lane.
  ASSERT_TRUE(StepUntil([this] { return Showing("EndGameScreen"); }, 60 * 30));
  Step(60);
  {
    Shot lose = Capture("end-lose");
    ASSERT_TRUE(lose.pixels);
    EXPECT_TRUE(Near(lose.At(FacePoint("Lose")), colors::kLose)) << "a red banner for a loss";
  }
  UiControl::Instance()->SwitchScreenImmediately<EndGameScreen>({7, 7});
  Step(60);
  {
    Shot win = Capture("end-win");
    ASSERT_TRUE(win.pixels);
    EXPECT_TRUE(Near(win.At(FacePoint("Win")), colors::kDone)) << "a green banner for a win";
  }
  Tap("HomeButton");
  StepUntilClear();
  PressBack();
  StepUntilClear();
  Step(20);
  Tap("RateButton");
  Step(10);
  Capture("rate-popup");
}
