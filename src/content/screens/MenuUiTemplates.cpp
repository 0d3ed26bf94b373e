#include "content/screens/MenuUiTemplates.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "content/UiBuilder.h"
#include "content/screens/MenuLook.h"
#include "content/screens/MenuTemplatesInternal.h"
#include "engine/core/Scenes.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/ConfirmRatePopup.h"
#include "game/screens/EndGameScreen.h"
#include "game/screens/HomeScreen.h"
#include "game/screens/LoadingScreen.h"
#include "game/screens/StageScreen.h"

namespace content {

namespace menu {

namespace {

// The glow's steps, bottom row first: row r holds the alpha of r + 1 bands of kBandAlpha
// stacked, so one blended quad draws the stack of bands the glow was once made of, without the
// rounding to 8 bits each band's blend added.
constexpr int kBands = 32;
constexpr float kBandAlpha = 1.6f / kBands;

const std::shared_ptr<engine::Sprite>& GlowSteps() {
  static const std::shared_ptr<engine::Sprite> sprite = [] {
    auto texture = std::make_shared<engine::Texture2D>(1, kBands);
    for (int r = 0; r < kBands; ++r) {
      const float alpha = 1.0f - std::pow(1.0f - kBandAlpha, static_cast<float>(r + 1));
      texture->SetPixel(0, r, {255, 255, 255, static_cast<uint8_t>(std::lround(alpha * 255.0f))});
    }
    texture->SetFilterMode(engine::Texture::Filter::Point);  // steps, as the bands were
    texture->Apply();
    return engine::Sprite::Create(texture, {0, 0, 1, kBands});
  }();
  return sprite;
}

}  // namespace

void AddTopGlow(engine::SceneObject& parent, float height, const glm::vec4& color) {
  auto* glow = AddImage("Glow", parent, kTop, {0, 0}, {0, height}, color);
  glow->SetSprite(GlowSteps());
  glow->SetRaycastTarget(false);
  // Stretched across the width.
  auto* rt = glow->rectTransform();
  rt->SetAnchorMin({0, 1});
  rt->SetAnchorMax({1, 1});
  rt->SetSizeDelta({0, height});
}

}  // namespace menu

void RegisterMenuUiTemplates() {
  auto path = [](const char* directory, std::string_view name) { return std::string(directory) + std::string(name); };
  engine::Templates::Register(path("Screen/", LoadingScreen::SimpleName()), menu::BuildLoadingScreen);
  engine::Templates::Register(path("Screen/", HomeScreen::SimpleName()), menu::BuildHomeScreen);
  engine::Templates::Register(path("Screen/", StageScreen::SimpleName()), menu::BuildStageScreen);
  engine::Templates::Register(path("Screen/", EndGameScreen::SimpleName()), menu::BuildEndGameScreen);
  engine::Templates::Register(path("Popup/", ConfirmRatePopup::SimpleName()), menu::BuildConfirmRatePopup);
  // Must stay equal to the elementTemplate string that BuildStageScreen gives its list.
  engine::Templates::Register("Element/StageIcon", menu::BuildStageIcon);
}

}  // namespace content
