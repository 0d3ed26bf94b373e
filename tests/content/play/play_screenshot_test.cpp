// In a real window: a run in progress, saved as a picture to look at under the build tree's
// screenshots/, with the big pieces checked where they should stand (sky above, road below,
// the score at the top).
#include <gtest/gtest.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "PlayFixture.h"
#include "RenderFixture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/PlayScreen.h"

namespace playtest {
namespace {

class PlayPicture : private testsupport::DriverLeakScope, public PlayTest {
 protected:
  void SetUp() override {
    engine::WindowConfig config;
    config.hidden = true;
    config.vsync = false;
    CW_NEED_DISPLAY();
    ASSERT_TRUE(engine::Renderer::Get().OpenWindow(config)) << "a display is set but no window opens";
    PlayTest::SetUp();
  }
};

struct Image {
  int width = 0, height = 0;
  unsigned char* pixels = nullptr;
  ~Image() { stbi_image_free(pixels); }
  // RGB at window coordinates (origin lower left).
  glm::ivec3 At(int x, int y) const {
    const unsigned char* p = pixels + 4 * ((height - 1 - y) * width + x);
    return {p[0], p[1], p[2]};
  }
};

Image* Capture(const std::string& name, Image& pic) {
  const std::string path = testsupport::PictureFolder("screenshots") + "/" + name;
  std::filesystem::remove(path);  // a picture left by an earlier run proves nothing
  engine::Renderer::Get().CaptureScreenshot(path);
  engine::Engine::Current().Frame(1.0f / 30.0f);
  engine::Renderer::Get().FlushScreenshots();
  int channels = 0;
  pic.pixels = stbi_load(path.c_str(), &pic.width, &pic.height, &channels, 4);
  return pic.pixels ? &pic : nullptr;
}

int WhiteIn(const Image& pic, const engine::Rect& box) {
  int white = 0;
  for (int y = std::max(0, static_cast<int>(box.y)); y < std::min(pic.height, static_cast<int>(box.y + box.height));
       ++y) {
    for (int x = std::max(0, static_cast<int>(box.x)); x < std::min(pic.width, static_cast<int>(box.x + box.width));
         ++x) {
      const glm::ivec3 c = pic.At(x, y);
      if (c.r > 220 && c.g > 220 && c.b > 220) ++white;
    }
  }
  return white;
}

TEST_F(PlayPicture, TheStartOfARunShowsTheHandHint) {
  StartRun("1");
  Step(15);
  Image pic;
  ASSERT_NE(Capture("play-start.png", pic), nullptr) << "the screenshot was not written";
  engine::SceneObject* label = ui().GetScreen<PlayScreen>()->hand->FindChild("Label");
  ASSERT_NE(label, nullptr);
  EXPECT_GT(WhiteIn(pic, label->GetComponent<engine::RectTransform>()->WorldBounds()), 100) << "no hint drawn";
}

TEST_F(PlayPicture, ARunInProgressShowsSkyRoadScoreAndTheRisingGain) {
  StartRun("1");
  // Drive until the first coin is in, so waves, the bend, a score and its "+1" are on screen.
  for (int i = 0; i < 30 * 20 && play().Score() == 0 && play().playState == PlayState::Play; ++i) {
    DriveFrame(ChooseLane());
  }
  ASSERT_EQ(play().playState, PlayState::Play);
  ASSERT_GT(play().Score(), 0);
  Step(3);

  Image pic;
  ASSERT_NE(Capture("play-run.png", pic), nullptr) << "the screenshot was not written";
  ASSERT_EQ(pic.width, 540);
  ASSERT_EQ(pic.height, 960);

  // Many colours: a scene, not a cleared screen.
  std::set<int> colours;
  for (int y = 0; y < pic.height; y += 8) {
    for (int x = 0; x < pic.width; x += 8) {
      const glm::ivec3 c = pic.At(x, y) / 16;
      colours.insert(c.r * 256 + c.g * 16 + c.b);
    }
  }
  EXPECT_GT(colours.size(), 20u);
  // Sky above the horizon and asphalt ahead of the car are not one colour.
  const glm::ivec3 sky = pic.At(20, 900);
  const glm::ivec3 road = pic.At(270, 120);
  const glm::ivec3 d = glm::abs(sky - road);
  EXPECT_GT(d.r + d.g + d.b, 60) << "sky " << sky.r << "," << sky.g << "," << sky.b;
  // The score in white on its panel, and the gain in yellow under it.
  PlayScreen& screen = *ui().GetScreen<PlayScreen>();
  EXPECT_GT(WhiteIn(pic, screen.scoreText->rectTransform()->WorldBounds()), 100) << "no score drawn";
  const engine::Rect plus = screen.plusText->rectTransform()->WorldBounds();
  int yellow = 0;
  for (int y = std::max(0, static_cast<int>(plus.y)); y < std::min(pic.height, static_cast<int>(plus.y + plus.height));
       ++y) {
    for (int x = std::max(0, static_cast<int>(plus.x)); x < std::min(pic.width, static_cast<int>(plus.x + plus.width));
         ++x) {
      const glm::ivec3 c = pic.At(x, y);
      if (c.r > 200 && c.g > 170 && c.b < 120) ++yellow;
    }
  }
  EXPECT_GT(yellow, 50) << "no rising gain drawn";
}

}  // namespace
}  // namespace playtest
