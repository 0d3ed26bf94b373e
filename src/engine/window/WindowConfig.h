// What the application asks of its window: title, icon, size and place, and the surface it
// is drawn on.
#pragma once

#include <string>

namespace engine {

// The drawing surface a window has to be made with, filled in by the drawing side (see
// Renderer::graphicsRequest) before the window opens: some graphics APIs need their settings
// before the window exists. The window applies it without knowing the API.
struct GraphicsRequest {
  enum class Api { None, OpenGl };
  Api api = Api::None;  // None: a window nothing draws on through a graphics API
  int majorVersion = 0;
  int minorVersion = 0;
  bool coreProfile = false;  // without the deprecated compatibility functions
  int depthBits = 0;
  bool doubleBuffer = false;
};

struct WindowConfig {
  std::string title;     // empty: untitled
  std::string iconFile;  // a PNG file in the packaged assets; empty or unreadable: none
  int width = 540;       // portrait, as on a phone
  int height = 960;
  // The smallest the player can make it, keeping a portrait UI legible; never more than the
  // size asked for.
  int minWidth = 360;
  int minHeight = 640;
  bool hidden = false;  // tests draw without showing a window
  bool vsync = true;    // asked of the drawing side; not every driver can
  // A shown window opens where and as large as it last was (kept in the settings store, written
  // when the window closes); a remembered place no display shows any more is dropped.
  bool rememberPlacement = true;
  GraphicsRequest graphics;
};

}  // namespace engine
