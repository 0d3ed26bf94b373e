// The size of the picture the game is shown in, and full-screen mode.
#pragma once

namespace engine {

// Static view of the running engine's window: its pixels, or the default portrait size
// (540 × 960) headless.
class Screen {
 public:
  static int width();
  static int height();
  static bool fullScreen();
  static void SetFullScreen(bool fullScreen);
};

}  // namespace engine
