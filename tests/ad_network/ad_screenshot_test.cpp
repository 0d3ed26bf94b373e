// In a real window: a showing ad covers the game, is marked "Ad", counts down, and draws its
// close button only once it may be closed.
#include <gtest/gtest.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "EngineFixture.h"
#include "RenderFixture.h"
#include "ad_network/AdNetwork.h"
#include "ad_network/RewardedAd.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace {

// Owns the pixels that stb_image allocated and frees them at scope end, null included. Pass it by
// reference: a copy would free the same buffer twice.
struct Shot {
  int width = 0, height = 0;
  unsigned char* pixels = nullptr;
  ~Shot() { stbi_image_free(pixels); }
  // RGBA at window coordinates (origin lower left).
  const unsigned char* At(int x, int y) const { return pixels + 4 * ((height - 1 - y) * width + x); }
  // Counts the pixels in the box that pass the test. The box is in window coordinates and is
  // clipped to the image, so one reaching past an edge is fine.
  template <class F>
  int Count(const engine::Rect& box, F&& test) const {
    int n = 0;
    for (int y = std::max(0, static_cast<int>(box.y)); y < std::min(height, static_cast<int>(box.y + box.height));
         ++y) {
      for (int x = std::max(0, static_cast<int>(box.x)); x < std::min(width, static_cast<int>(box.x + box.width));
           ++x) {
        n += test(At(x, y)) ? 1 : 0;
      }
    }
    return n;
  }
};

// The game's fill of 0.9, 0.1, 0.1 is about 230, 26, 26 in bytes, well inside these limits.
bool IsRed(const unsigned char* p) { return p[0] > 150 && p[1] < 60 && p[2] < 60; }
bool IsWhite(const unsigned char* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; }
bool IsBadgeYellow(const unsigned char* p) { return p[0] > 200 && p[1] > 150 && p[2] < 80; }

void Capture(engine::Engine& e, Shot& shot) {
  // The process id keeps test runs in parallel from overwriting each other's file.
  const std::string path =
      (std::filesystem::temp_directory_path() / ("curveway-ad-" + std::to_string(::getpid()) + ".png")).string();
  // The capture is requested first, the frame then draws it, and the flush must finish the file
  // before it is loaded. Four channels are forced because At() steps four bytes per pixel. If
  // loading fails, pixels stays null, which the test asserts against.
  engine::Renderer::Get().CaptureScreenshot(path);
  e.Frame(1.0f / 30.0f);
  engine::Renderer::Get().FlushScreenshots();
  int channels = 0;
  shot.pixels = stbi_load(path.c_str(), &shot.width, &shot.height, &channels, 4);
  std::filesystem::remove(path);
}

}  // namespace

TEST(AdScreenshot, ShowingAdCoversTheGameAndShowsItsMarkCountdownAndCloseButton) {
  testsupport::LogRecorder quiet;
  testsupport::DriverLeakScope driverLeaks;  // made before the engine, gone after it
  engine::Engine e;
  engine::WindowConfig config;
  config.hidden = true;
  config.vsync = false;
  CW_NEED_DISPLAY();
  ASSERT_TRUE(engine::Renderer::Get().OpenWindow(config)) << "a display is set but no window opens";

  // The game's UI: a red canvas over the whole window.
  auto* game = engine::SceneObject::Create("GameUi");
  game->AddComponent<engine::RectTransform>();
  game->AddComponent<engine::Canvas>()->sortingOrder = 100;
  auto* fill = engine::SceneObject::Create("Fill", &game->transform());
  fill->AddComponent<engine::RectTransform>()->SetStretch({0, 0}, {1, 1});
  fill->AddComponent<engine::Image>()->SetColor({0.9f, 0.1f, 0.1f, 1.0f});

  ad_network::AdUnitSettings unit;
  unit.format = ad_network::AdFormat::Rewarded;
  // No simulated delay, so the single frame after LoadAd is enough for the ad to be loaded.
  unit.latency = 0;
  ad_network::SetAdUnit("video", unit);
  auto ad = ad_network::RewardedAd::Create("video");
  ad->LoadAd({});
  e.Frame(1.0f / 30.0f);
  ASSERT_TRUE(ad->IsLoaded());
  ad->Show();

  // The origin is the lower left, so the top strips start at 0.85 or 0.88 of the height. topMiddle
  // ends at 0.75 of the width while topRight starts at 0.7, so the countdown's white has to stay
  // left of 0.7 for the first shot's close button check to hold.
  const engine::Rect window{0, 0, static_cast<float>(config.width), static_cast<float>(config.height)};
  const engine::Rect topLeft{0, window.height * 0.85f, window.width * 0.3f, window.height * 0.15f};
  const engine::Rect topRight{window.width * 0.7f, window.height * 0.85f, window.width * 0.3f, window.height * 0.15f};
  const engine::Rect topMiddle{window.width * 0.25f, window.height * 0.88f, window.width * 0.5f, window.height * 0.12f};
  {
    Shot shot;
    Capture(e, shot);
    ASSERT_NE(shot.pixels, nullptr) << "the screenshot was not written";
    EXPECT_EQ(shot.Count(window, IsRed), 0) << "the game shows through the ad";
    EXPECT_GT(shot.Count(topLeft, IsBadgeYellow), 500) << "no Ad badge";
    EXPECT_GT(shot.Count(topMiddle, IsWhite), 50) << "no countdown";
    EXPECT_EQ(shot.Count(topRight, IsWhite), 0) << "a close button before it may close";
  }
  // 30 frames of 1/30 s advance the ad by one second, after which it must allow closing.
  e.RunFrames(30, 1.0f / 30.0f);
  ASSERT_TRUE(ad_network::CanCloseShowingAd());
  {
    Shot shot;
    Capture(e, shot);
    ASSERT_NE(shot.pixels, nullptr);
    EXPECT_GT(shot.Count(topRight, IsWhite), 50) << "no close button";
  }
  ASSERT_TRUE(ad_network::CloseShowingAd());
  {
    Shot shot;
    Capture(e, shot);
    ASSERT_NE(shot.pixels, nullptr);
    // Capture runs a frame after the close, and by then at least nine tenths of the window must be
    // the game's red again.
    EXPECT_GT(shot.Count(window, IsRed), static_cast<int>(window.width * window.height * 0.9f)) << "the game is back";
  }
}
