/*
 * Ties the names under which the menu's screens, popup and stage icon are instantiated to the
 * functions that build them, and draws the glow that BuildStageScreen lays over its background.
 * Registration only hands over the builders; no object is created at that point.
 */
#include "content/screens/MenuUiTemplates.h"

#include <string>

#include "content/UiBuilder.h"
#include "content/screens/MenuLook.h"
#include "content/screens/MenuTemplatesInternal.h"
#include "engine/core/Scenes.h"
#include "game/screens/ConfirmRatePopup.h"
#include "game/screens/EndGameScreen.h"
#include "game/screens/HomeScreen.h"
#include "game/screens/LoadingScreen.h"
#include "game/screens/StageScreen.h"

namespace content {

namespace menu {

void AddTopGlow(engine::SceneObject& parent, float height, const glm::vec4& color) {
  constexpr int kBands = 32;
  for (int i = 0; i < kBands; ++i) {
    // The bands share the top edge and each is shorter than the one before, so they pile up
    // towards it. For a height of 700 the first is 700 tall and the last 700 / 32, about 22.
    const float h = height * static_cast<float>(kBands - i) / kBands;
    glm::vec4 c = color;
    // Each band gets 1.6 / 32 = 0.05 of the colour's alpha. With ordinary alpha blending, 32
    // layers of an opaque colour reach 1 - 0.95^32, about 0.81, at the top edge.
    c.a *= 1.0f / kBands * 1.6f;
    auto* band = AddImage("Glow", parent, kTop, {0, 0}, {0, h}, c);
    band->SetRaycastTarget(false);
    // Stretched across the width.
    auto* rt = band->rectTransform();
    rt->SetAnchorMin({0, 1});
    rt->SetAnchorMax({1, 1});
    rt->SetSizeDelta({0, h});
  }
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
