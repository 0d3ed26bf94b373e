// The drawing backend over an SDL2 window with an OpenGL 3.3 core context.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/gl/RenderBackend.h"

namespace engine::detail {

struct WindowSetup {
  WindowConfig config;
  bool remembered = false;
  glm::ivec4 placement{0};  // with remembered: x, y, width, height in desktop pixels
  std::string iconPath;     // a PNG file, or empty
};

// Opens the window and its context; nullptr with `error` filled when either cannot be made
// (no display, no GL 3.3 core). At most one exists at a time. The remembered placement is used
// when some display still shows the window's top edge; a missing icon is logged and skipped.
std::unique_ptr<RenderBackend> CreateGlBackend(const WindowSetup& setup, std::string& error);

}  // namespace engine::detail
