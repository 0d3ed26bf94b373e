// The UI of the start scene: canvas, the roots the UI controller fills, fade layer, controller.
#pragma once

class UiControl;

namespace content {

// Call from a scene builder (or any construction batch, or none). Builds a canvas holding, in
// drawing order, the screen root, the UI object root, the popup root, the common popup root
// and the full-screen fade layer, then the UiControl with those fields set, and registers the
// common UI templates first. Returns the controller (it is the instance unless another one
// already was).
UiControl* BuildUiRoot();

}  // namespace content
