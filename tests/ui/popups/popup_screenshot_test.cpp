// In a real window: a ConfirmPopup over a screen draws its title and message where they stand.
#include <gtest/gtest.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "EngineFixture.h"
#include "RenderFixture.h"
#include "content/UiBuilder.h"
#include "content/UiRoot.h"
#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/core/Scenes.h"
#include "ui/popups/ConfirmPopup.h"
#include "ui/UiControl.h"

using engine::SceneObject;

namespace {

class ShotScreen : public UiScreen {
 public:
  UI_CLASS_NAME(ShotScreen)
};

// Red is clearly the weakest part and blue the strongest, so the colour can still be recognised
// after it has been darkened.
constexpr glm::vec4 kScreenColor{0.25f, 0.55f, 0.85f, 1.0f};

// Owns the pixels and frees them, so it is handed on by reference; a copy would free them a second
// time. Rows are stored from the top down, which is why At turns y round: in a picture 50 high, y
// = 0 reads row 49.
struct Picture {
  int width = 0, height = 0;
  unsigned char* pixels = nullptr;
  ~Picture() { stbi_image_free(pixels); }
  // Pixel at window coordinates (origin lower left), RGBA.
  const unsigned char* At(int x, int y) const { return pixels + 4 * ((height - 1 - y) * width + x); }
};

// Compares red, green and blue and leaves alpha out. Parts from 0 to 1 are rounded to bytes, so
// 0.25 becomes 63.75 + 0.5, cut to 64.
bool Near(const unsigned char* p, const glm::vec4& c, int tolerance) {
  for (int i = 0; i < 3; ++i) {
    if (std::abs(p[i] - static_cast<int>(c[i] * 255.0f + 0.5f)) > tolerance) return false;
  }
  return true;
}

// Share of the pixels inside `box` that are not the panel's colour.
float NotPanel(const Picture& pic, const engine::Rect& box) {
  int total = 0, other = 0;
  for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.height); ++y) {
    for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.width); ++x) {
      // A box may reach past the window; what lies outside is not counted in the total either.
      if (x < 0 || y < 0 || x >= pic.width || y >= pic.height) continue;
      ++total;
      if (!Near(pic.At(x, y), content::ui_colors::kPanel, 6)) ++other;
    }
  }
  // A box with no visible pixel gives 0, so a text that stands outside the window fails the checks
  // and is not passed over.
  return total ? static_cast<float>(other) / static_cast<float>(total) : 0.0f;
}

}  // namespace

TEST(PopupScreenshot, AConfirmPopupOverAScreenShowsItsTitleAndMessage) {
  testsupport::LogRecorder quiet;
  testsupport::DriverLeakScope driverLeaks;  // made before the engine, gone after it
  engine::Engine e;
  engine::WindowConfig config;
  config.hidden = true;
  config.vsync = false;
  if (!engine::Renderer::Get().OpenWindow(config)) CW_NO_DISPLAY("no display to open a window on");

  // Registered before the screen is switched to, as the screen is built from this template.
  engine::Templates::Register("Screen/ShotScreen", [](SceneObject& root) {
    content::Stretch(root);
    root.AddComponent<ShotScreen>();
    content::Stretch(content::AddImage("Background", root, {0.5f, 0.5f}, {0, 0}, {0, 0}, kScreenColor)->sceneObject());
  });
  content::BuildUiRoot();
  // The root has to be built first, because the instance is dereferenced straight away.
  IUiControl& ui = *UiControl::Instance();
  ui.RegistScreen<ShotScreen>();
  ui.SwitchScreenImmediately<ShotScreen>();
  ui.ShowConfirmPopup("QUIT", "Do you want to quit?", nullptr);
  // 40 frames are about 1.3 s.
  e.RunFrames(40, 1.0f / 30.0f);  // past the opening fade

  // The process id keeps test processes that run side by side from writing to the same file.
  const std::string path =
      (std::filesystem::temp_directory_path() / ("curveway-confirm-" + std::to_string(::getpid()) + ".png")).string();
  // Asked for before the frame that is to be captured, and flushed after it, so that the file is
  // complete when it is read.
  engine::Renderer::Get().CaptureScreenshot(path);
  e.Frame(1.0f / 30.0f);
  engine::Renderer::Get().FlushScreenshots();

  Picture pic;
  int channels = 0;
  // Four channels are forced, whatever the file holds, because At steps through the pixels four
  // bytes at a time.
  pic.pixels = stbi_load(path.c_str(), &pic.width, &pic.height, &channels, 4);
  // Removed before the check below, so no file is left behind when loading fails.
  std::filesystem::remove(path);
  ASSERT_NE(pic.pixels, nullptr) << "the screenshot was not written";

  SceneObject* popupRoot = nullptr;
  for (auto& o : e.objects()) {
    if (o->name() == "ConfirmPopup") popupRoot = o.get();
  }
  ASSERT_NE(popupRoot, nullptr);
  auto* popup = popupRoot->GetComponent<ConfirmPopup>();
  // The bounds are used directly as window pixels, which needs one canvas unit to be one pixel in
  // this window.
  engine::Rect title = popup->txtTitle->rectTransform()->WorldBounds();
  engine::Rect message = popup->txtMessage->rectTransform()->WorldBounds();
  engine::Rect panel = popupRoot->FindChild("Panel")->GetComponent<engine::RectTransform>()->WorldBounds();

  // The panel is there: its corner region, away from texts and buttons, is the panel's colour.
  EXPECT_TRUE(Near(pic.At(static_cast<int>(panel.x + 30), static_cast<int>(panel.y + panel.height * 0.5f)),
                   content::ui_colors::kPanel, 6));
  // Letters fill a small part of their box, so 2 % of pixels in another colour is enough to show
  // that something is drawn there.
  EXPECT_GT(NotPanel(pic, title), 0.02f) << "no title drawn";
  EXPECT_GT(NotPanel(pic, message), 0.02f) << "no message drawn";
  // Outside the panel the screen shows through the dark blocking layer.
  const unsigned char* outside = pic.At(5, 5);
  // Blue starts at 0.85 × 255, cut to 216, and must be lower under the layer. Blue still above red
  // shows the screen's tint, which an opaque black or grey layer would not give.
  EXPECT_LT(outside[2], static_cast<int>(kScreenColor.b * 255)) << "the blocking layer darkens the screen";
  EXPECT_GT(outside[2], outside[0]) << "the screen is still seen under it";
}
