// What one pump of a window's events brought, beside the input it fed.
#pragma once

namespace engine {

struct WindowEvents {
  bool quit = false;
  bool resized = false;
  bool moved = false;
  bool toggleFullScreen = false;  // F11
  bool exposed = false;           // uncovered, shown or restored: its picture must be drawn again
  bool activeChanged = false;     // focus or minimising changed whether the application is in front
  bool active = true;             // with activeChanged: the new state
};

}  // namespace engine
