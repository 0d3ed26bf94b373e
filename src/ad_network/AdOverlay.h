// The full-screen pictures the network draws over the game: an ad, and the test suite.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ad_network/AdFormat.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace ad_network {

// Handles into one overlay: its own canvas over every other, surviving scene loads.
struct OverlayView {
  engine::Handle<engine::SceneObject> root;
  engine::Handle<engine::Text> countdown;
  engine::Handle<engine::RectTransform> closeButton;
};

// A marked "Ad" panel for `unitId`, a countdown line and a close button, hidden at first, that
// calls onClose when tapped.
OverlayView BuildAdOverlay(AdFormat format, const std::string& unitId, std::function<void()> onClose);
// A titled list of lines with a close button that shows at once.
OverlayView BuildTestSuiteOverlay(const std::vector<std::string>& lines, std::function<void()> onClose);

}  // namespace ad_network
